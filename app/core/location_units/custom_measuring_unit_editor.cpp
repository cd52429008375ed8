/*
 * Lets a user define a length unit as a count of another length unit from the loaded tables,
 * independent of the selected state. beginEdit() divides the unit's feet by those of every length
 * unit to find a base and a count for the fields. submit() in the base class then reaches create()
 * or update(), which fetch the base by key and pass it to the provider.
 */
#include "core/location_units/custom_measuring_unit_editor.h"

#include "core/location_units/global_area_unit_provider.h"

namespace zemlora {

CustomMeasuringUnitEditor::CustomMeasuringUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent)
    : CustomUnitEditor(provider, parent) {}

std::vector<CustomUnitEditor::BaseOption> CustomMeasuringUnitEditor::baseOptions() const {
  std::vector<BaseOption> options;
  if (const LocationUnitsRoot* root = _provider.root())
    for (const MeasuringUnitModel& unit : root->measuringUnits) options.push_back(BaseOption{unit.key, unit.name});
  return options;
}

const CustomUnitEditor::Texts& CustomMeasuringUnitEditor::texts() const {
  static const Texts texts{QStringLiteral("Custom Measuring Unit"),        QStringLiteral("Edit Measuring Unit"),
                           QStringLiteral("Create Custom Measuring Unit"), QStringLiteral("Update Measuring Unit"),
                           QStringLiteral("e.g. Lamba"),                   QStringLiteral("Create Measuring Unit")};
  return texts;
}

bool CustomMeasuringUnitEditor::beginEdit(const QString& key) {
  const LocationUnitsRoot* root = _provider.root();
  if (!root) return false;
  const MeasuringUnitModel* edited = nullptr;
  // Only custom units can be edited; the key of a built-in unit ends in false with the fields
  // untouched.
  for (const MeasuringUnitModel& unit : root->measuringUnits)
    if (unit.key == key && unit.isCustom) {
      edited = &unit;
      break;
    }
  if (!edited) return false;
  std::vector<double> ratios;
  // For an edited unit of 9 feet, candidates of 6 and 3 feet give 1.5 and 3, so the second is the
  // base with count 3. The edited unit itself is among the candidates, which keeps the list
  // non-empty and the index valid for at().
  for (const MeasuringUnitModel& unit : root->measuringUnits) ratios.push_back(edited->toFeet / unit.toFeet);
  const int base = firstWhole(ratios);
  // Copies: entering edit mode notifies, and nothing may hold on to the provider's list meanwhile.
  const QString editedKey = edited->key, editedName = edited->name, baseKey = root->measuringUnits.at(base).key;
  enterEdit(editedKey, editedName, baseKey, ratios.at(base));
  return true;
}

bool CustomMeasuringUnitEditor::create(const QString& baseKey, const QString& name, double count) {
  const std::optional<MeasuringUnitModel> base = _provider.getMeasuringUnitByKey(baseKey);
  return base && base->key == baseKey && _provider.addCustomMeasuringUnit(*base, name, count);
}

bool CustomMeasuringUnitEditor::update(const QString& baseKey, const QString& key, const QString& name, double count) {
  const std::optional<MeasuringUnitModel> base = _provider.getMeasuringUnitByKey(baseKey);
  // The base is held as a copy, so it stays intact while the provider replaces units, even when a
  // unit is its own base.
  return base && base->key == baseKey && _provider.updateCustomMeasuringUnit(*base, key, name, count);
}

}  // namespace zemlora
