/*
 * Builds the shared objects from one Services value: the preference store and the HTTP client at
 * construction, the language and the portal provider when first asked for, each then kept for
 * later calls.
 */
#include "core/app_context.h"

#include "core/app_language.h"
#include "online_portals/online_portal_provider.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"

namespace zemlora {

AppContext::AppContext(Services services, QObject* parent)
    : QObject(parent),
      _services(std::move(services)),
      _preferences(std::make_unique<platform::PreferenceStore>(_services.preferenceFile)),
      _http(std::make_unique<platform::HttpClient>()) {
  _http->setTransferTimeout(_services.settings.requestTimeoutMs());
  // An empty data folder registers no local root with the client.
  if (!_services.settings.dataFolder().isEmpty()) _http->addLocalRoot(_services.settings.dataFolder());
}

AppContext::~AppContext() = default;

AppLanguage& AppContext::language() {
  if (!_language) _language = std::make_unique<AppLanguage>(*_preferences);
  return *_language;
}

OnlinePortalProvider& AppContext::portalProvider() {
  if (!_portalProvider) _portalProvider = std::make_unique<OnlinePortalProvider>();
  return *_portalProvider;
}

}  // namespace zemlora
