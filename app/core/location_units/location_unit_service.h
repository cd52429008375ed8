#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

#include "core/location_units/location_units_root.h"
#include "core/remote/remote_document.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// Fetches the land-unit tables document from the configuration host, keeps the last good one in
// the preference store and refreshes it at most once every 12 hours (a last fetch in the future,
// after the clock went back, counts as long ago). A document is parsed and checked before it is
// cached, so a bad one never replaces a good cache; with neither a good cache nor an answer, the
// tables shipped with the program serve. With a good cache, a slow refresh is not waited for: the
// cache serves and the refresh goes on, cached for the next start.
class LocationUnitService {
public:
  static constexpr const char* kLastFetchKey = "location_units_last_fetch";
  static constexpr const char* kVersionKey = "location_units_version";
  static constexpr const char* kDataKey = "location_units_data";
  static constexpr const char* kFileName = "location_units.json";
  static constexpr qint64 kRefreshAfterMs = 12LL * 60 * 60 * 1000;
  // How long a start with a good cache waits for a refresh.
  static constexpr int kCacheGraceMs = 2000;

  // `nowMs`: milliseconds since 1970-01-01 UTC; the current time when not given.
  static QCoro::Task<std::optional<LocationUnitsRoot>> load(platform::PreferenceStore& preferences,
                                                             platform::HttpClient& http,
                                                             const platform::Settings& settings,
                                                             std::optional<qint64> nowMs = std::nullopt);

  // The tables shipped in data/config, or none when they cannot be read.
  static std::optional<LocationUnitsRoot> loadBundled(const platform::Settings& settings);
  // Parses and checks a document's text; none when it is not usable tables.
  static std::optional<LocationUnitsRoot> parseUsable(const QByteArray& utf8Text);
  static std::optional<LocationUnitsRoot> parseUsable(const nlohmann::ordered_json& document);
  // The document's road: its file on the configuration host, its cache keys, its shipped copy.
  static RemoteDocument::Spec documentSpec();
};

}  // namespace zemlora
