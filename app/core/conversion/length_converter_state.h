#pragma once

#include "core/conversion/unit_converter_state.h"

namespace zemlora {

class GlobalAreaUnitProvider;

// The length converter's state over every length unit of the tables (the user's own included),
// largest first. Shown as soon as the tables are there, before the choice is restored.
class LengthConverterState : public UnitConverterState {
  Q_OBJECT
public:
  explicit LengthConverterState(GlobalAreaUnitProvider& provider, QObject* parent = nullptr);

private:
  void refresh();

  GlobalAreaUnitProvider& _provider;
};

}  // namespace zemlora
