/*
 * Holds the portal directory and the search text, and signals after replacing either. Loading has
 * two stages: the first result is published at once, and a later directory, if one arrives, takes
 * its place.
 */
#include "core/portals/online_portal_provider.h"

#include <QPointer>

#include "core/portals/online_portal_service.h"

namespace zemlora {

OnlinePortalProvider::OnlinePortalProvider(platform::PreferenceStore& preferences, platform::HttpClient& http,
                                           const platform::Settings& settings, QObject* parent)
    : QObject(parent), _service(std::make_unique<OnlinePortalService>(preferences, http, settings)) {}

OnlinePortalProvider::~OnlinePortalProvider() = default;

QCoro::Task<> OnlinePortalProvider::init() {
  // A second call returns immediately, without waiting for a load that is still running.
  if (_loaded || _loading) co_return;
  _loading = true;
  QPointer<OnlinePortalProvider> self(this);
  std::optional<OnlinePortalRootModel> root = co_await _service->load();
  // The provider can be destroyed while the coroutine is suspended, so no member may be touched
  // before this check.
  if (!self) co_return;
  _root = std::move(root);
  // Set even when the load gave no directory, so a later init does not try again.
  _loaded = true;
  _loading = false;
  emit changed();
  std::optional<OnlinePortalRootModel> later = co_await _service->laterDirectory();
  if (!self || !later) co_return;
  _root = std::move(later);
  emit changed();
}

void OnlinePortalProvider::setSearch(const QString& text) {
  _searchText = text;
  emit changed();
}

QList<OnlinePortalModel> OnlinePortalProvider::filter(const std::optional<OnlinePortalRootModel>& root,
                                                      const QString& search) {
  if (!root) return {};
  if (search.isEmpty()) return root->portals;
  // Lowered once for the whole loop, as matches lowers only the portal's side.
  const QString needle = search.toLower();
  QList<OnlinePortalModel> found;
  for (const OnlinePortalModel& portal : root->portals)
    if (portal.matches(needle)) found.append(portal);
  return found;
}

}  // namespace zemlora
