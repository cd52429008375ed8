#pragma once

#include "ui/conversion/converter_view.h"

namespace zemlora {

class GlobalAreaUnitProvider;

// The length mode of the unit conversion screen: every length unit, the user's own included.
class LengthConverter : public ConverterView {
  Q_OBJECT
public:
  explicit LengthConverter(GlobalAreaUnitProvider& provider, QWidget* parent = nullptr);
};

}  // namespace zemlora
