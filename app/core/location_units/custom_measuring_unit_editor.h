#pragma once

#include "core/location_units/custom_unit_editor.h"

namespace zemlora {

// The editor of the user's length units, over every length unit of the tables ("a Lamba is
// 9 Feet").
class CustomMeasuringUnitEditor : public CustomUnitEditor {
  Q_OBJECT
public:
  explicit CustomMeasuringUnitEditor(GlobalAreaUnitProvider& provider, QObject* parent = nullptr);

  std::vector<BaseOption> baseOptions() const override;
  const Texts& texts() const override;
  // The base unit is the first length unit that the unit's length is a whole number of.
  bool beginEdit(const QString& key) override;

protected:
  bool create(const QString& baseKey, const QString& name, double count) override;
  bool update(const QString& baseKey, const QString& key, const QString& name, double count) override;
};

}  // namespace zemlora
