/*
 * Builds the shared converter page around a newly created length state, which the base view then
 * owns.
 */
#include "ui/conversion/length_converter.h"

#include "core/conversion/length_converter_state.h"

namespace zemlora {

LengthConverter::LengthConverter(GlobalAreaUnitProvider& provider, QWidget* parent)
    : ConverterView(new LengthConverterState(provider), parent) {
  setObjectName(QStringLiteral("measure"));
}

}  // namespace zemlora
