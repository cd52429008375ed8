/*
 * Runs a ConverterView on a new AreaConverterState over the given unit provider, under the object
 * name "area".
 */
#include "unit_conversion/area_converter.h"

#include "unit_conversion/area_converter_state.h"

namespace zemlora {

AreaConverter::AreaConverter(GlobalAreaUnitProvider& provider, QWidget* parent)
    : ConverterView(new AreaConverterState(provider), parent) {
  setObjectName(QStringLiteral("area"));
}

}  // namespace zemlora
