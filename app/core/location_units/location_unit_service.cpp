#include "core/location_units/location_unit_service.h"

#include <memory>

#include <QDateTime>
#include <QFile>

#include "core/location_units/location_units_error.h"
#include "core/remote/refresh_watch.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

namespace {

// A refresh that may outlive the start that began it.
struct Refreshing {
  std::optional<LocationUnitsRoot> stored;  // the tables just cached
  RefreshWatch watch;
};

QCoro::Task<> refreshTables(std::shared_ptr<RemoteDocument> document, std::shared_ptr<Refreshing> state,
                            platform::PreferenceStore& preferences, qint64 now, bool mendCache) {
  std::optional<LocationUnitsRoot> checked;
  const RemoteDocument::Refresh outcome = co_await document->refresh(
      [&checked](const Json& fetched) -> std::optional<RemoteDocument::Update> {
        checked = LocationUnitService::parseUsable(fetched);
        if (!checked) return std::nullopt;
        return RemoteDocument::Update{Json(checked->version.toStdString()), fetched};
      },
      mendCache);
  if (outcome == RemoteDocument::Refresh::Stored || outcome == RemoteDocument::Refresh::Unchanged)
    preferences.setInt(QString::fromUtf8(LocationUnitService::kLastFetchKey), now);
  // Tables that passed their checks serve this run even when the store could not keep them.
  if (outcome == RemoteDocument::Refresh::Stored || outcome == RemoteDocument::Refresh::NotStored)
    state->stored = std::move(checked);
  state->watch.finish();
}

}  // namespace

RemoteDocument::Spec LocationUnitService::documentSpec() {
  RemoteDocument::Spec spec;
  spec.fileName = QString::fromUtf8(kFileName);
  spec.dataKey = QString::fromUtf8(kDataKey);
  spec.versionKey = QString::fromUtf8(kVersionKey);
  spec.versionType = RemoteDocument::VersionType::Text;
  spec.bundledFile = QStringLiteral("config/") + QString::fromUtf8(kFileName);
  return spec;
}

std::optional<LocationUnitsRoot> LocationUnitService::parseUsable(const Json& document) {
  if (!document.is_object()) return std::nullopt;
  try {
    LocationUnitsRoot root = LocationUnitsRoot::fromJson(document);
    root.checkUsable();
    return root;
  } catch (const LocationUnitsError&) {
    return std::nullopt;
  }
}

std::optional<LocationUnitsRoot> LocationUnitService::parseUsable(const QByteArray& utf8Text) {
  const std::optional<Json> document = RemoteDocument::parse(utf8Text, RemoteDocument::kMaxDocumentBytes * 2);
  return document ? parseUsable(*document) : std::nullopt;
}

std::optional<LocationUnitsRoot> LocationUnitService::loadBundled(const platform::Settings& settings) {
  const QString path = settings.dataFolder().isEmpty()
                           ? QString()
                           : settings.dataFolder() + QLatin1Char('/') + documentSpec().bundledFile;
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return parseUsable(file.read(RemoteDocument::kMaxDocumentBytes + 1));
}

QCoro::Task<std::optional<LocationUnitsRoot>> LocationUnitService::load(platform::PreferenceStore& preferences,
                                                                        platform::HttpClient& http,
                                                                        const platform::Settings& settings,
                                                                        std::optional<qint64> nowMs) {
  const qint64 now = nowMs.value_or(QDateTime::currentMSecsSinceEpoch());
  const qint64 last = preferences.getInt(QString::fromUtf8(kLastFetchKey)).value_or(0);
  auto document = std::make_shared<RemoteDocument>(preferences, http, settings, documentSpec());
  std::optional<Json> cachedDocument = document->cached();
  std::optional<LocationUnitsRoot> cached = cachedDocument ? parseUsable(*cachedDocument) : std::nullopt;

  // Exactly 12 hours is still fresh; a time ahead of now means the clock went back. An unreadable
  // cache counts as none and is fetched again.
  const bool stale = now - last > kRefreshAfterMs || last > now;
  if (stale || !cached) {
    // A cache whose value is not of its recorded version (left so by an older program killed
    // between the two writes) is mended even when the host still has that version.
    const std::optional<Json> storedVersion = document->storedVersion();
    const bool mend = !cached || !storedVersion || *storedVersion != Json(cached->version.toStdString());
    auto state = std::make_shared<Refreshing>();
    refreshTables(document, state, preferences, now, mend);
    const bool finished = cached ? co_await state->watch.waitFor(std::chrono::milliseconds(kCacheGraceMs))
                                 : co_await state->watch.waitFor(std::chrono::milliseconds(-1));
    if (finished && state->stored) co_return std::move(state->stored);
  }
  if (cached) co_return cached;
  co_return loadBundled(settings);
}

}  // namespace zemlora
