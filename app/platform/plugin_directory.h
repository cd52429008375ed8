#pragma once

#include <cstring>
#include <functional>

#include "terrawick/plugins/plugin.h"

namespace zemlora::platform {

// Finds the native plugins by the registrar name the host registered them under. The name fixes the
// interface, so lookups are typed; tests hand in fakes the same way.
class PluginDirectory {
public:
  using Finder = std::function<terrawick::plugins::Plugin*(const char* registrarName)>;

  PluginDirectory() = default;
  explicit PluginDirectory(Finder finder) : _finder(std::move(finder)) {}

  template <typename T>
  T* get() const {
    terrawick::plugins::Plugin* plugin = _finder ? _finder(T::kRegistrarName) : nullptr;
    if (!plugin || std::strcmp(plugin->registrarName(), T::kRegistrarName) != 0) return nullptr;
    return static_cast<T*>(plugin);
  }

  // The plugin, or a PlatformError that says it is missing.
  template <typename T>
  T& require() const {
    if (T* plugin = get<T>()) return *plugin;
    throw terrawick::plugins::PlatformError(
        "missing_plugin", QStringLiteral("The host has no %1 service.").arg(QString::fromUtf8(T::kRegistrarName)));
  }

private:
  Finder _finder;
};

}  // namespace zemlora::platform
