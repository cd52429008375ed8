#pragma once

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

#include "core/portals/online_portal_root_model.h"
#include "core/remote/remote_document.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// Loads the portal directory: the configuration host's document is checked as a whole before it is
// cached under its version, and the directory always comes from that cache, else from the shipped
// copy. So a host that answers nonsense never costs the user the last good list.
class OnlinePortalService {
public:
  static constexpr const char* kFileName = "online_portals.json";
  static constexpr const char* kVersionKey = "online_portals_version";
  static constexpr const char* kDataKey = "online_portals_data";
  // With a readable cache the list shows after this at the latest; a slower refresh is picked up
  // when it ends (see laterDirectory).
  static constexpr int kCacheGraceMs = 2000;
  static constexpr qint64 kMaxDocumentBytes = 1024 * 1024;

  OnlinePortalService(platform::PreferenceStore& preferences, platform::HttpClient& http,
                      const platform::Settings& settings);

  static RemoteDocument::Spec documentSpec();
  // The directory of a fetched document and what it caches, or none when the document breaks the
  // directory's rules.
  static std::optional<RemoteDocument::Update> check(const RemoteDocument::Json& document);

  // Refreshes the cache from the host and gives the directory: the cached one, else the shipped
  // one, else none. Never fails. A cache that cannot be read is replaced by the host's document
  // even when it has the same version.
  QCoro::Task<std::optional<OnlinePortalRootModel>> load();
  // Waits for the refresh the last load started; a new directory it cached after load() had
  // returned, or none.
  QCoro::Task<std::optional<OnlinePortalRootModel>> laterDirectory();

  std::optional<OnlinePortalRootModel> cachedDirectory() const;
  std::optional<OnlinePortalRootModel> bundledDirectory() const;

  struct Refreshing;

private:
  std::shared_ptr<RemoteDocument> _document;
  std::shared_ptr<Refreshing> _refreshing;
};

}  // namespace zemlora
