#pragma once

#include "ui/conversion/converter_view.h"

namespace zemlora {

class GlobalAreaUnitProvider;

// The area mode of the unit conversion screen: every area unit of the selected state.
class AreaConverter : public ConverterView {
  Q_OBJECT
public:
  explicit AreaConverter(GlobalAreaUnitProvider& provider, QWidget* parent = nullptr);
};

}  // namespace zemlora
