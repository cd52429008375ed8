/*
 * Fills three dropdowns from the unit provider and writes each pick into one MapUnits value, which
 * goes out whole through unitsChanged. The item lists are kept as members because a dropdown
 * reports only a key, and the callbacks look up the unit for that key there. Nothing waits for the
 * Done button, which only closes the dialog.
 */
#include "ui/map/map_unit_config_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/location_units/global_area_unit_provider.h"
#include "ui/kit/custom_dropdown.h"

namespace zemlora {

namespace {

template <typename T>
std::vector<CustomDropdown::Item> dropdownItems(const std::vector<MapUnitConfig::Item<T>>& items) {
  std::vector<CustomDropdown::Item> out;
  // Area units are reached through a pointer and length units by value; if constexpr drops the
  // branch whose member access would not compile for T.
  for (const auto& item : items) {
    if constexpr (std::is_same_v<T, AreaUnitPtr>)
      out.push_back({item.unit->key, item.label, item.pinned, false});
    else
      out.push_back({item.unit.key, item.label, item.pinned, false});
  }
  return out;
}

}  // namespace

MapUnitConfigDialog::MapUnitConfigDialog(const GlobalAreaUnitProvider& provider, MapUnitConfig::MapUnits units,
                                         QWidget* parent)
    : MapDialog(QStringLiteral("Unit Configuration"), parent), _units(std::move(units)) {
  setObjectName(QStringLiteral("mapUnitConfigDialog"));
  setMaximumWidth(700);
  _lengths = MapUnitConfig::lengthItems(provider.root(), provider.pinnedUnitKeys());
  // Without a selected state the area items are built from an empty list of units.
  _areas = MapUnitConfig::areaItems(provider.selectedState() ? provider.sortedAllUnits() : std::vector<AreaUnitPtr>{},
                                    provider.pinnedUnitKeys());
  if (_lengths.empty()) {
    auto* note = new QLabel(QStringLiteral("The land-unit tables are not loaded yet, so no unit can be chosen."), this);
    note->setWordWrap(true);
    note->setAccessibleName(note->text());
    body()->addWidget(note);
  }

  // The field comes as a pointer to member, so the scale and side dropdowns share this code: with
  // &MapUnits::sideUnit a pick changes _units.sideUnit alone. An empty value preselects no key.
  const auto lengthDropdown = [this](const QString& label, const std::optional<MeasuringUnitModel>& value,
                                     std::optional<MeasuringUnitModel> MapUnitConfig::MapUnits::*field) {
    auto* dropdown = new CustomDropdown(label, this);
    dropdown->setItems(dropdownItems(_lengths), value ? std::optional<QString>(value->key) : std::nullopt);
    dropdown->setOnChanged([this, field](const QString& key) {
      // A key that matches no item leaves _units as it was, and the signal is still sent.
      for (const auto& item : _lengths)
        if (item.unit.key == key) _units.*field = item.unit;
      emit unitsChanged(_units);
    });
    body()->addWidget(dropdown);
    return dropdown;
  };
  _scale = lengthDropdown(QStringLiteral("Scale Unit"), _units.scaleUnit, &MapUnitConfig::MapUnits::scaleUnit);
  _side = lengthDropdown(QStringLiteral("Side Measurement Unit"), _units.sideUnit, &MapUnitConfig::MapUnits::sideUnit);
  _area = new CustomDropdown(QStringLiteral("Area Display Unit"), this);
  _area->setItems(dropdownItems(_areas), _units.areaUnit ? std::optional<QString>(_units.areaUnit->key) : std::nullopt);
  _area->setOnChanged([this](const QString& key) {
    for (const auto& item : _areas)
      if (item.unit->key == key) _units.areaUnit = item.unit;
    emit unitsChanged(_units);
  });
  body()->addWidget(_area);

  _done = addButton(QStringLiteral("Done"), Look::Filled);
  connect(_done, &QPushButton::clicked, this, &MapDialog::close);
  // Focus given to the dialog lands on its first dropdown.
  setFocusProxy(_scale);
}

}  // namespace zemlora
