#pragma once

#include "core/conversion/unit_converter_state.h"

namespace zemlora {

class GlobalAreaUnitProvider;

// The area converter's state over every area unit of the selected state, largest first, each
// sized as the provider sizes it (the chosen unit-size table, else the unit's own size). Follows
// every change of the provider; reads it and never changes it.
class AreaConverterState : public UnitConverterState {
  Q_OBJECT
public:
  explicit AreaConverterState(GlobalAreaUnitProvider& provider, QObject* parent = nullptr);

private:
  void refresh();

  GlobalAreaUnitProvider& _provider;
};

}  // namespace zemlora
