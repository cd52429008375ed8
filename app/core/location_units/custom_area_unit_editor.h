#pragma once

#include "core/location_units/custom_unit_editor.h"

namespace zemlora {

// The editor of the user's area units, over the selected state's area units ("a Tridhur is
// 3 Dhur"). The new unit's size is the count × the base unit's size at the time it is saved.
class CustomAreaUnitEditor : public CustomUnitEditor {
  Q_OBJECT
public:
  explicit CustomAreaUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent = nullptr);

  std::vector<BaseOption> baseOptions() const override;
  const Texts& texts() const override;
  // The base unit is the first of the state's units that the unit's size is a whole number of.
  bool beginEdit(const QString& key) override;

protected:
  bool create(const QString& baseKey, const QString& name, double count) override;
  bool update(const QString& baseKey, const QString& key, const QString& name, double count) override;
};

}  // namespace zemlora
