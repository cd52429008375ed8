/*
 * Resolves a portal's browser address and the launcher plugin, gives false when either is absent,
 * and turns a standard exception from the launch into false.
 */
#include "core/portals/portal_browser.h"

#include "terrawick/plugins/url_launcher.h"

namespace zemlora {

QCoro::Task<bool> PortalBrowser::open(const platform::PluginDirectory& plugins, OnlinePortalModel portal) {
  const std::optional<QUrl> url = portal.browserUrl();
  auto* launcher = plugins.get<terrawick::plugins::UrlLauncher>();
  if (!url || !launcher) co_return false;
  try {
    co_return co_await launcher->launch(*url);
  } catch (const std::exception&) {
    co_return false;
  }
}

}  // namespace zemlora
