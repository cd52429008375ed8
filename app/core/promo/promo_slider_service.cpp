#include "core/promo/promo_slider_service.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include "platform/atomic_file.h"
#include "platform/http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace zemlora {

using Json = nlohmann::json;

namespace {

// The readable slides of a JSON list; anything else gives none.
QList<PromoSlide> slidesOf(const Json& list) {
  QList<PromoSlide> slides;
  if (!list.is_array()) return slides;
  for (const Json& item : list) {
    try {
      slides.append(PromoSlide::fromJson(item));
    } catch (const PromoSlideError&) {
      // A broken slide is left out; the others still show.
    }
  }
  return slides;
}

bool allReadable(const Json& list) {
  for (const Json& item : list) {
    try {
      PromoSlide::fromJson(item);
    } catch (const PromoSlideError&) {
      return false;
    }
  }
  return true;
}

QString imageCacheFile(const QString& url) {
  const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
  return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
      .filePath(QStringLiteral("promo_images/") + QString::fromLatin1(hash));
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    : _preferences(preferences), _http(http), _settings(settings) {}

QList<PromoSlide> PromoSliderService::loadFromCache() const {
  const std::optional<QString> text = _preferences.getString(QString::fromUtf8(kCacheKey));
  if (!text) return {};
  return slidesOf(Json::parse(text->toStdString(), nullptr, false));
}

QList<PromoSlide> PromoSliderService::loadFromAsset() const {
  const QByteArray bytes = readFile(QDir(_settings.dataFolder()).filePath(QString::fromUtf8(kBuiltInFile)));
  const Json document = Json::parse(bytes.constData(), bytes.constData() + bytes.size(), nullptr, false);
  if (!document.is_object() || !document.contains("slides")) return {};
  return slidesOf(document["slides"]);
}

QCoro::Task<QList<PromoSlide>> PromoSliderService::fetchSlides() {
  if (_memoryCache) co_return *_memoryCache;
  QList<PromoSlide> slides = loadFromCache();
  if (slides.isEmpty()) slides = loadFromAsset();
  _memoryCache = slides;
  // Runs on by itself; kept so that it is not dropped while it waits for the network.
  _refresh.emplace(checkAndUpdateFromServer());
  co_return slides;
}

QCoro::Task<> PromoSliderService::refreshFinished() {
  if (_refresh) co_await *_refresh;
}

QCoro::Task<> PromoSliderService::checkAndUpdateFromServer() {
  try {
    const platform::HttpResponse response = co_await _http.get(_settings.configDocumentUrl(QString::fromUtf8(kFileName)));
    if (response.status != 200) co_return;
    const Json document = Json::parse(response.text().toStdString(), nullptr, false);
    if (!document.is_object()) co_return;
    const auto enabled = document.find("enabled");
    if (enabled == document.end() || !enabled->is_boolean() || !enabled->get<bool>()) co_return;
    qint64 version = 0;
    const auto versionIt = document.find("version");
    if (versionIt != document.end() && !versionIt->is_null()) {
      if (!versionIt->is_number_integer()) co_return;
      version = versionIt->get<qint64>();
    }
    if (version == _preferences.getInt(QString::fromUtf8(kVersionKey)).value_or(-1)) co_return;
    const auto slides = document.find("slides");
    // Checked before it is stored: a broken list never replaces a good one.
    if (slides == document.end() || !slides->is_array() || !allReadable(*slides)) co_return;
    if (!_preferences.setString(QString::fromUtf8(kCacheKey), QString::fromStdString(slides->dump()))) co_return;
    _preferences.setInt(QString::fromUtf8(kVersionKey), version);
  } catch (const std::exception&) {
    // No answer or an unreadable one: the stored slides stay.
  }
}

QCoro::Task<QByteArray> PromoSliderService::imageBytes(QString imageUrl) {
  const QUrl url(imageUrl);
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
    if (!url.scheme().isEmpty()) co_return QByteArray();  // no file: or other addresses from the document
    const QString path = assetPath(_settings.dataFolder(), imageUrl);
    co_return path.isEmpty() ? QByteArray() : readFile(path);
  }
  const QString cacheFile = imageCacheFile(imageUrl);
  QByteArray bytes = readFile(cacheFile);
  if (!bytes.isEmpty()) co_return bytes;
  try {
    const platform::HttpResponse response = co_await _http.get(url);
    if (response.status == 200 && !response.body.isEmpty()) {
      bytes = response.body;
      platform::writeFileAtomically(cacheFile, bytes);
    }
  } catch (const std::exception&) {
    bytes.clear();
  }
  co_return bytes;
}

}  // namespace zemlora
