/*
 * Declares the interface through which the application raises its main window; the static name
 * serves lookups that have no instance at hand.
 */
#pragma once

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class BringToFront : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.bring_to_front";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<> activate() = 0;
};

}  // namespace terrawick::plugins
