#include "core/location_units/custom_unit_editor.h"

#include <cmath>

#include "core/location_units/global_area_unit_provider.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

// Sizes come from products such as 3 × 1742.4, whose quotient may miss the integer by one unit
// in the last place; within this relative distance it counts as whole.
constexpr double kWholeTolerance = 1e-9;

bool nearWhole(double value) {
  return std::isfinite(value) && std::abs(value - std::round(value)) <= kWholeTolerance * std::max(1.0, std::abs(value));
}

}  // namespace

CustomUnitEditor::CustomUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent)
    : QObject(parent), _provider(provider) {}

std::optional<CustomUnitEditor::BaseOption> CustomUnitEditor::baseUnit() const {
  if (!_baseKey) return std::nullopt;
  for (const BaseOption& option : baseOptions())
    if (option.key == *_baseKey) return option;
  return std::nullopt;
}

void CustomUnitEditor::chooseBase(const QString& key) {
  _baseKey = key;
  emit changed();
}

bool CustomUnitEditor::submit() {
  const QString name = _name.trimmed();
  const double count = NumberText::parseOrZero(_value);
  // A "|" would split the stored entry into too many fields.
  if (name.isEmpty() || name.contains(QLatin1Char('|')) || !(count > 0)) return false;
  const std::optional<BaseOption> base = baseUnit();
  if (!base) return false;
  if (_editingKey) {
    // A unit deleted meanwhile is not brought back: the provider refuses, and the editor still closes.
    update(base->key, *_editingKey, name, count);
    cancel();
    return true;
  }
  if (!create(base->key, name, count)) return false;  // e.g. a size too large to store
  clearFields();
  return true;
}

void CustomUnitEditor::cancel() {
  _editingKey.reset();
  clearFields();
}

void CustomUnitEditor::clearFields() {
  _name.clear();
  _value.clear();
  _baseKey.reset();
  emit changed();
}

void CustomUnitEditor::enterEdit(const QString& key, const QString& name, const QString& baseKey, double count) {
  _editingKey = key;
  _name = name;
  _baseKey = baseKey;
  _value = countText(count);
  emit changed();
  emit editStarted();
}

int CustomUnitEditor::firstWhole(const std::vector<double>& ratios) {
  for (std::size_t i = 0; i < ratios.size(); ++i)
    if (nearWhole(ratios[i])) return static_cast<int>(i);
  return ratios.empty() ? -1 : 0;
}

QString CustomUnitEditor::countText(double ratio) {
  return NumberText::shortest(nearWhole(ratio) ? std::round(ratio) : ratio);
}

}  // namespace zemlora
