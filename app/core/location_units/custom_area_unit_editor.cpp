/*
 * Lets a user define an area unit as a count of one of the selected state's units. beginEdit()
 * works backwards from a size to a base unit and a count, and enterEdit() puts both in the fields.
 * On submit() the base class calls create() or update(), which look the base up again by key and
 * leave sizing and saving to the provider.
 */
#include "core/location_units/custom_area_unit_editor.h"

#include "core/location_units/global_area_unit_provider.h"

namespace zemlora {

CustomAreaUnitEditor::CustomAreaUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent)
    : CustomUnitEditor(provider, parent) {}

std::vector<CustomUnitEditor::BaseOption> CustomAreaUnitEditor::baseOptions() const {
  std::vector<BaseOption> options;
  if (const StateModel* state = _provider.selectedState())
    for (const AreaUnitPtr& unit : state->units) options.push_back(BaseOption{unit->key, unit->name});
  return options;
}

const CustomUnitEditor::Texts& CustomAreaUnitEditor::texts() const {
  static const Texts texts{QStringLiteral("Custom Area Unit"), QStringLiteral("Edit Area Unit"),
                           QStringLiteral("Create Custom Unit"), QStringLiteral("Update Area Unit"),
                           QStringLiteral("e.g. Tridhur"),       QStringLiteral("Create Unit")};
  return texts;
}

bool CustomAreaUnitEditor::beginEdit(const QString& key) {
  const StateModel* state = _provider.selectedState();
  if (!state) return false;
  AreaUnitPtr edited;
  for (const AreaUnitPtr& unit : state->units)
    if (unit->key == key && unit->isCustom) {
      edited = unit;
      break;
    }
  if (!edited) return false;
  const double size = edited->fixedSqft.value_or(0);
  std::vector<double> ratios;
  // Sizes of 2722.5 and 1361.25 against an edited 4083.75 give 1.5 and 3, so the second unit
  // becomes the base with count 3. The edited unit is in the list too, so firstWhole() cannot
  // return -1 here.
  for (const AreaUnitPtr& unit : state->units) ratios.push_back(size / _provider.unitSqft(*unit));
  const int base = firstWhole(ratios);
  enterEdit(edited->key, edited->name, state->units.at(base)->key, ratios.at(base));
  return true;
}

bool CustomAreaUnitEditor::create(const QString& baseKey, const QString& name, double count) {
  const AreaUnitPtr base = _provider.getAreaUnitByKey(baseKey);
  // The key comparison refuses a unit other than the one asked for, since the count would
  // otherwise multiply the wrong size.
  return base && base->key == baseKey && _provider.addCustomUnit(*base, name, count);
}

bool CustomAreaUnitEditor::update(const QString& baseKey, const QString& key, const QString& name, double count) {
  const AreaUnitPtr base = _provider.getAreaUnitByKey(baseKey);
  return base && base->key == baseKey && _provider.updateCustomAreaUnit(*base, key, name, count);
}

}  // namespace zemlora
