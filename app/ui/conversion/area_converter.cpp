/*
 * Supplies the shared converter view with a newly created area state, which the view adopts.
 */
#include "ui/conversion/area_converter.h"

#include "core/conversion/area_converter_state.h"

namespace zemlora {

AreaConverter::AreaConverter(GlobalAreaUnitProvider& provider, QWidget* parent)
    : ConverterView(new AreaConverterState(provider), parent) {
  setObjectName(QStringLiteral("area"));
}

}  // namespace zemlora
