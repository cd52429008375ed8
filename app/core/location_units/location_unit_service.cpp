#include "core/location_units/location_unit_service.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "core/location_units/location_units_error.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

namespace {

// A fetched document that passed every check, with its parsed tables.
struct Fetched {
  Json document;
  LocationUnitsRoot root;
};

QCoro::Task<std::optional<Fetched>> fetchUsable(platform::HttpClient& http, const platform::Settings& settings) {
  std::optional<Fetched> result;
  try {
    const platform::HttpResponse response =
        co_await http.get(settings.configDocumentUrl(QString::fromUtf8(LocationUnitService::kFileName)));
    if (response.status != 200) co_return result;
    Json document;
    std::optional<LocationUnitsRoot> root = LocationUnitService::parseUsable(response.text().toUtf8(), &document);
    if (root) result = Fetched{std::move(document), std::move(*root)};
  } catch (const std::exception&) {
    // No answer: the cache or the shipped tables serve.
  }
  co_return result;
}

std::optional<LocationUnitsRoot> readCache(platform::PreferenceStore& preferences) {
  const std::optional<QString> text = preferences.getString(QString::fromUtf8(LocationUnitService::kDataKey));
  if (!text) return std::nullopt;
  return LocationUnitService::parseUsable(text->toUtf8());
}

// Stores the document; false when a write failed (the cache may then be partly old).
bool storeDocument(platform::PreferenceStore& preferences, const Fetched& fetched) {
  return preferences.setString(QString::fromUtf8(LocationUnitService::kVersionKey), fetched.root.version) &&
         preferences.setString(QString::fromUtf8(LocationUnitService::kDataKey),
                               QString::fromStdString(fetched.document.dump()));
}

}  // namespace

std::optional<LocationUnitsRoot> LocationUnitService::parseUsable(const QByteArray& utf8Text, Json* document) {
  Json parsed = Json::parse(utf8Text.constData(), utf8Text.constData() + utf8Text.size(), nullptr, false);
  if (!parsed.is_object()) return std::nullopt;
  try {
    LocationUnitsRoot root = LocationUnitsRoot::fromJson(parsed);
    root.checkUsable();
    if (document) *document = std::move(parsed);
    return root;
  } catch (const LocationUnitsError&) {
    return std::nullopt;
  }
}

std::optional<LocationUnitsRoot> LocationUnitService::loadBundled(const platform::Settings& settings) {
  if (settings.dataFolder().isEmpty()) return std::nullopt;
  QFile file(QDir(settings.dataFolder()).filePath(QStringLiteral("config/") + QString::fromUtf8(kFileName)));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return parseUsable(file.readAll());
}

QCoro::Task<std::optional<LocationUnitsRoot>> LocationUnitService::load(platform::PreferenceStore& preferences,
                                                                        platform::HttpClient& http,
                                                                        const platform::Settings& settings,
                                                                        std::optional<qint64> nowMs) {
  const qint64 now = nowMs.value_or(QDateTime::currentMSecsSinceEpoch());
  const qint64 last = preferences.getInt(QString::fromUtf8(kLastFetchKey)).value_or(0);
  std::optional<LocationUnitsRoot> cached = readCache(preferences);

  // Exactly 12 hours is still fresh. An unreadable cache counts as none and is fetched again.
  if (now - last > kRefreshAfterMs || !cached) {
    std::optional<Fetched> fetched = co_await fetchUsable(http, settings);
    if (fetched) {
      const std::optional<QString> storedVersion = preferences.getString(QString::fromUtf8(kVersionKey));
      const bool replace = !cached || storedVersion != fetched->root.version;
      bool stored = true;
      if (replace) stored = storeDocument(preferences, *fetched);
      if (stored) preferences.setInt(QString::fromUtf8(kLastFetchKey), now);
      if (replace) co_return std::move(fetched->root);
    }
  }
  if (cached) co_return cached;
  co_return loadBundled(settings);
}

}  // namespace zemlora
