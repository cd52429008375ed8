#pragma once

#include <QStringList>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class Connectivity : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.connectivity";
  const char* registrarName() const override { return kRegistrarName; }

  // Names of the current connection kinds: "wifi", "ethernet", "mobile", "vpn", "bluetooth",
  // "other", or "none" when the machine is surely offline.
  virtual QCoro::Task<QStringList> check() = 0;
};

}  // namespace terrawick::plugins
