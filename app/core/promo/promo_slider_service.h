#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/promo/promo_slide.h"
#include "core/remote/remote_document.h"

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// Finds the home carousel's slides: the first list found in a run is kept in memory; it comes from
// the stored cache, else from the built-in list. The remote document is only fetched in the
// background and refreshes the cache for the next start.
class PromoSliderService {
public:
  static constexpr const char* kCacheKey = "promo_slider_cache";
  static constexpr const char* kVersionKey = "promo_slider_version";
  static constexpr const char* kFileName = "home_slider.json";
  static constexpr const char* kBuiltInFile = "assets/default_home_slider.json";
  // Bounds on what a host can make the carousel hold: a longer list is a bad document, a larger
  // picture is not shown.
  static constexpr qsizetype kMaxSlides = 20;
  static constexpr qint64 kMaxDocumentBytes = 512 * 1024;
  static constexpr qint64 kMaxPictureBytes = 4 * 1024 * 1024;
  // 2560 × 1440: sharp on the widest carousel, about 15 MB once decoded.
  static constexpr qint64 kMaxPicturePixels = 2560LL * 1440;

  PromoSliderService(platform::PreferenceStore& preferences, platform::HttpClient& http,
                     const platform::Settings& settings);

  // Never fails and never waits for the network: a cache or built-in list that cannot be read
  // counts as empty, and slides that break the slide rules are left out (the others show).
  // Downloaded pictures of other slides are removed from the disk cache.
  QCoro::Task<QList<PromoSlide>> fetchSlides();

  // The background refresh started by the first fetch, for whoever must know it ended (tests).
  QCoro::Task<> refreshFinished();

  QList<PromoSlide> loadFromCache() const;
  QList<PromoSlide> loadFromAsset() const;
  // Fetches the remote document and stores its slides when it is enabled, carries another integer
  // version and a list of at most kMaxSlides slides; the slides themselves are checked when shown,
  // so one unreadable slide does not hold back the others. Never fails.
  QCoro::Task<> checkAndUpdateFromServer();

  // A slide picture's bytes: an asset path ("assets/…") from the program's data folder, or an
  // https address (http only for this computer) through a disk cache that keeps downloaded
  // pictures. Empty when unavailable, larger than kMaxPictureBytes, not a PNG, JPEG or WebP
  // picture, or declaring more than kMaxPicturePixels (so it is never decoded).
  QCoro::Task<QByteArray> imageBytes(QString imageUrl);

private:
  QCoro::Task<QByteArray> pictureBytes(QString imageUrl);

  platform::PreferenceStore& _preferences;
  platform::HttpClient& _http;
  const platform::Settings& _settings;
  std::optional<QList<PromoSlide>> _memoryCache;
  std::optional<QCoro::Task<>> _refresh;
  RemoteDocument _document;
};

}  // namespace zemlora
