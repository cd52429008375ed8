#pragma once

#include <qcoro/qcorotask.h>

#include "core/portals/online_portal_model.h"
#include "platform/plugin_directory.h"

namespace zemlora {

// Opens a portal in the external browser through the URL launcher. Only http and https addresses
// with a host are handed over; anything else, a missing launcher or a browser that cannot be
// started, is let go quietly, as the directory has no message for it.
class PortalBrowser {
public:
  // True when the launcher took the address.
  static QCoro::Task<bool> open(const platform::PluginDirectory& plugins, OnlinePortalModel portal);
};

}  // namespace zemlora
