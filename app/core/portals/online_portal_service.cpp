/*
 * Decides which portal directory the caller gets, and when, by racing a network refresh against
 * the cached copy. load() reads the cache, starts refreshDirectory() and waits on the shared
 * Refreshing state; laterDirectory() then collects from that state what came too late. Cached,
 * shipped and fetched documents all pass through directoryOf(), so the same rules decide what is
 * readable.
 */
#include "core/portals/online_portal_service.h"

#include <chrono>

#include "core/remote/refresh_watch.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

namespace {

std::optional<OnlinePortalRootModel> directoryOf(const std::optional<Json>& document) {
  if (!document) return std::nullopt;
  try {
    return OnlinePortalRootModel::fromJson(*document);
  } catch (const PortalDocumentError&) {
    return std::nullopt;
  }
}

}  // namespace

// A refresh that may outlive the load that began it.
struct OnlinePortalService::Refreshing {
  std::optional<OnlinePortalRootModel> stored;  // the directory just cached
  // Set once nothing is left for laterDirectory() to deliver.
  bool handedOut = false;
  RefreshWatch watch;
};

namespace {

// Both shared pointers are taken by value, so the coroutine's frame keeps the document and the
// state alive while it waits.
QCoro::Task<> refreshDirectory(std::shared_ptr<RemoteDocument> document,
                               std::shared_ptr<OnlinePortalService::Refreshing> state, bool mendCache) {
  const RemoteDocument::Refresh outcome = co_await document->refresh(&OnlinePortalService::check, mendCache);
  if (outcome == RemoteDocument::Refresh::Stored) state->stored = directoryOf(document->cached());
  // Comes after the directory is set, because a waiter resumed by the signal reads it.
  state->watch.finish();
}

}  // namespace

OnlinePortalService::OnlinePortalService(platform::PreferenceStore& preferences, platform::HttpClient& http,
                                         const platform::Settings& settings)
    : _document(std::make_shared<RemoteDocument>(preferences, http, settings, documentSpec())) {}

RemoteDocument::Spec OnlinePortalService::documentSpec() {
  RemoteDocument::Spec spec;
  spec.fileName = QString::fromUtf8(kFileName);
  spec.dataKey = QString::fromUtf8(kDataKey);
  spec.versionKey = QString::fromUtf8(kVersionKey);
  spec.versionType = RemoteDocument::VersionType::Text;
  spec.bundledFile = QStringLiteral("config/") + QString::fromUtf8(kFileName);
  spec.maxBytes = kMaxDocumentBytes;
  return spec;
}

std::optional<RemoteDocument::Update> OnlinePortalService::check(const Json& document) {
  const std::optional<OnlinePortalRootModel> directory = directoryOf(document);
  if (!directory) return std::nullopt;
  // The version must be a JSON string, since the spec declares Text and RemoteDocument refuses to
  // store another type.
  return RemoteDocument::Update{Json(directory->version.toStdString()), document};
}

std::optional<OnlinePortalRootModel> OnlinePortalService::cachedDirectory() const {
  return directoryOf(_document->cached());
}

std::optional<OnlinePortalRootModel> OnlinePortalService::bundledDirectory() const {
  return directoryOf(_document->bundled());
}

QCoro::Task<std::optional<OnlinePortalRootModel>> OnlinePortalService::load() {
  std::optional<OnlinePortalRootModel> cached = cachedDirectory();
  auto state = std::make_shared<Refreshing>();
  _refreshing = state;
  refreshDirectory(_document, state, !cached);
  // A cached directory limits the wait to 2000 ms; without one the limit is -1, which waits until
  // the refresh ends.
  const bool finished = co_await state->watch.waitFor(std::chrono::milliseconds(cached ? kCacheGraceMs : -1));
  if (finished && state->stored) {
    state->handedOut = true;
    co_return state->stored;
  }
  // A refresh that ended without storing leaves nothing to collect; one still running keeps this
  // false, so that laterDirectory() waits for it.
  state->handedOut = finished;
  if (cached) co_return cached;
  co_return bundledDirectory();
}

QCoro::Task<std::optional<OnlinePortalRootModel>> OnlinePortalService::laterDirectory() {
  // The local copy keeps this state alive if another load() replaces _refreshing during the wait.
  const std::shared_ptr<Refreshing> state = _refreshing;
  if (!state || state->handedOut) co_return std::nullopt;
  co_await state->watch.waitFor(std::chrono::milliseconds(-1));
  state->handedOut = true;
  co_return state->stored;
}

}  // namespace zemlora
