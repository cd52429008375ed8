#pragma once

#include <QString>

namespace zemlora::platform {

// The running program's version block, as the host carries it.
struct HostInfo {
  QString companyName;
  QString productName;
  QString productVersion;  // e.g. "1.1.9+10"

  // The part before the first "+": the installed version the update check compares.
  QString installedVersion() const;

  // Read from the host program that loaded the application; the built-in values when there is none
  // (tests, tools).
  static HostInfo fromRunningHost();
};

}  // namespace zemlora::platform
