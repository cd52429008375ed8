/*
 * Finds the program's identity by looking up a function in the running process by name, and keeps
 * the built-in values if it is not there.
 */
#include "platform/host_info.h"

#include <dlfcn.h>

namespace zemlora::platform {

namespace {

// Mirrors the host's exported block (host/linux/version_info.h).
struct VersionBlock {
  // The host fills this block, so the order and types of the fields must match its side exactly.
  const char* companyName;
  const char* productName;
  const char* productVersion;
  const char* fileDescription;
};
using VersionFn = const VersionBlock* (*)();

}  // namespace

// "1.1.9+10" gives "1.1.9"; a version without a plus comes back whole.
QString HostInfo::installedVersion() const { return productVersion.section(QLatin1Char('+'), 0, 0); }

HostInfo HostInfo::fromRunningHost() {
  HostInfo info{QStringLiteral("zemlora"), QStringLiteral("terrawick"), QStringLiteral("1.1.9+10")};
  if (auto fn = reinterpret_cast<VersionFn>(::dlsym(RTLD_DEFAULT, "terrawick_host_version_info"))) {
    if (const VersionBlock* block = fn()) {
      info.companyName = QString::fromUtf8(block->companyName);
      info.productName = QString::fromUtf8(block->productName);
      info.productVersion = QString::fromUtf8(block->productVersion);
    }
  }
  return info;
}

}  // namespace zemlora::platform
