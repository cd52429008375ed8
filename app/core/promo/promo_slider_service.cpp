#include "core/promo/promo_slider_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include "core/promo/picture_size.h"
#include "platform/atomic_file.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::ordered_json;

namespace {

// The readable slides of a JSON list, at most kMaxSlides; anything else gives none.
QList<PromoSlide> slidesOf(const std::optional<Json>& list) {
  QList<PromoSlide> slides;
  if (!list || !list->is_array()) return slides;
  for (const Json& item : *list) {
    if (slides.size() == PromoSliderService::kMaxSlides) break;
    try {
      slides.append(PromoSlide::fromJson(item));
    } catch (const PromoSlideError&) {
      // A broken slide is left out; the others still show.
    }
  }
  return slides;
}

RemoteDocument::Spec documentSpec() {
  RemoteDocument::Spec spec;
  spec.fileName = QString::fromUtf8(PromoSliderService::kFileName);
  spec.dataKey = QString::fromUtf8(PromoSliderService::kCacheKey);
  spec.versionKey = QString::fromUtf8(PromoSliderService::kVersionKey);
  spec.versionType = RemoteDocument::VersionType::Integer;
  spec.versionWhenNoneStored = -1;
  spec.bundledFile = QString::fromUtf8(PromoSliderService::kBuiltInFile);
  spec.maxBytes = PromoSliderService::kMaxDocumentBytes;
  return spec;
}

// What an enabled document puts in the cache: its slide list as it is, under its version.
std::optional<RemoteDocument::Update> checkDocument(const Json& document) {
  if (!document.is_object()) return std::nullopt;
  const auto enabled = document.find("enabled");
  if (enabled == document.end() || !enabled->is_boolean() || !enabled->get<bool>()) return std::nullopt;
  Json version = 0;
  const auto versionIt = document.find("version");
  if (versionIt != document.end() && !versionIt->is_null()) {
    if (!versionIt->is_number_integer()) return std::nullopt;
    version = *versionIt;
  }
  const auto slides = document.find("slides");
  if (slides == document.end() || !slides->is_array() || slides->size() > PromoSliderService::kMaxSlides)
    return std::nullopt;
  return RemoteDocument::Update{std::move(version), *slides};
}

QString imageCacheFolder() {
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(QStringLiteral("promo_images"));
}

QString imageCacheName(const QString& url) {
  return QString::fromLatin1(QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString imageCacheFile(const QString& url) { return QDir(imageCacheFolder()).filePath(imageCacheName(url)); }

// Pictures of slides no longer shown go, so the cache holds at most one carousel's pictures. On a
// worker thread: the UI thread does not wait for the disk.
void prunePictureCache(const QList<PromoSlide>& shown) {
  QSet<QString> keep;
  for (const PromoSlide& slide : shown) keep.insert(imageCacheName(slide.imageUrl));
  QThreadPool::globalInstance()->start([folder = imageCacheFolder(), keep] {
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
      if (!keep.contains(name)) dir.remove(name);
  });
}

// The file's bytes; empty when it cannot be read or is larger than `maxBytes`.
QByteArray readFile(const QString& path, qint64 maxBytes) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray bytes = file.read(maxBytes + 1);
  return bytes.size() > maxBytes ? QByteArray() : bytes;
}

// An asset path inside the data folder's assets, or empty.
QString assetPath(const QString& dataFolder, const QString& relative) {
  if (dataFolder.isEmpty() || QDir::isAbsolutePath(relative)) return {};
  const QString assets = QFileInfo(QDir(dataFolder).filePath(QStringLiteral("assets"))).canonicalFilePath();
  const QString file = QFileInfo(QDir(dataFolder).filePath(relative)).canonicalFilePath();
  if (assets.isEmpty() || !file.startsWith(assets + QLatin1Char('/'))) return {};
  return file;
}

}  // namespace

PromoSliderService::PromoSliderService(platform::PreferenceStore& preferences, platform::HttpClient& http,
                                       const platform::Settings& settings)
    : _preferences(preferences), _http(http), _settings(settings), _document(preferences, http, settings, documentSpec()) {}

QList<PromoSlide> PromoSliderService::loadFromCache() const { return slidesOf(_document.cached()); }

QList<PromoSlide> PromoSliderService::loadFromAsset() const {
  const std::optional<Json> document = _document.bundled();
  if (!document || !document->is_object() || !document->contains("slides")) return {};
  return slidesOf((*document)["slides"]);
}

QCoro::Task<QList<PromoSlide>> PromoSliderService::fetchSlides() {
  if (_memoryCache) co_return *_memoryCache;
  QList<PromoSlide> slides = loadFromCache();
  if (slides.isEmpty()) slides = loadFromAsset();
  _memoryCache = slides;
  prunePictureCache(slides);
  // Runs on by itself; kept so that it is not dropped while it waits for the network.
  _refresh.emplace(checkAndUpdateFromServer());
  co_return slides;
}

QCoro::Task<> PromoSliderService::refreshFinished() {
  if (_refresh) co_await *_refresh;
}

QCoro::Task<> PromoSliderService::checkAndUpdateFromServer() {
  // Any failure leaves the stored slides as they are.
  co_await _document.refresh(checkDocument);
}

QCoro::Task<QByteArray> PromoSliderService::imageBytes(QString imageUrl) {
  QByteArray bytes = co_await pictureBytes(std::move(imageUrl));
  const std::optional<PictureSize> size = PictureSize::read(bytes);
  if (!size || size->pixels() > kMaxPicturePixels) co_return QByteArray();
  co_return bytes;
}

QCoro::Task<QByteArray> PromoSliderService::pictureBytes(QString imageUrl) {
  const QUrl url(imageUrl);
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    if (!url.scheme().isEmpty()) co_return QByteArray();  // no file: or other addresses from the document
    const QString path = assetPath(_settings.dataFolder(), imageUrl);
    co_return path.isEmpty() ? QByteArray() : readFile(path, kMaxPictureBytes);
  }
  if (!platform::HttpClient::isAllowedAddress(url)) co_return QByteArray();
  const QString cacheFile = imageCacheFile(imageUrl);
  QByteArray bytes = readFile(cacheFile, kMaxPictureBytes);
  if (!bytes.isEmpty()) co_return bytes;
  try {
    platform::HttpRequest request;
    request.url = url;
    request.maxBodyBytes = kMaxPictureBytes;
    const platform::HttpResponse response = co_await _http.send(std::move(request));
    // Only pictures that can be shown are kept.
    const std::optional<PictureSize> size = PictureSize::read(response.body);
    if (response.status == 200 && size && size->pixels() <= kMaxPicturePixels) {
      bytes = response.body;
      // Kept for the next start, written off the UI thread.
      QThreadPool::globalInstance()->start([cacheFile, bytes] { platform::writeFileAtomically(cacheFile, bytes); });
    }
  } catch (const std::exception&) {
    bytes.clear();
  }
  co_return bytes;
}

}  // namespace zemlora
