/*
 * Asks a web service for a video's title and remembers the answer. A call first looks in the
 * cache, and only on a miss sends a request, checks the reply and stores the title. Failures
 * derived from std::exception end as an empty result, so a caller handles just one case of "no
 * title".
 */
#include "core/assistant/video_title_lookup.h"

#include <QUrl>
#include <QUrlQuery>

#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

VideoTitleLookup::VideoTitleLookup(platform::HttpClient& http, QString host, Clock clock)
    : _http(http),
      _host(std::move(host)),
      _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

// The address is taken by value because the coroutine still needs it after the wait, when the
// caller's string may be gone.
QCoro::Task<std::optional<QString>> VideoTitleLookup::title(QString videoUrl) {
  if (std::optional<QString> cached = _cache.get(videoUrl, _clock())) co_return cached;
  // An https host from the settings; a host given with a scheme ("http://127.0.0.1:…") is taken
  // as it is, which the client allows only for this computer.
  QUrl url(_host.contains(QLatin1String("://")) ? _host : QStringLiteral("https://") + _host);
  url.setPath(QStringLiteral("/embed"));
  QUrlQuery query;
  // Encoded first, so that "&" or "=" inside the video address does not split the query into
  // further parameters.
  query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(QUrl::toPercentEncoding(videoUrl)));
  url.setQuery(query);
  platform::HttpRequest request;
  request.url = url;
  request.maxBodyBytes = kMaxAnswerBytes;
  try {
    const platform::HttpResponse response = co_await _http.send(std::move(request));
    if (response.status != 200) co_return std::nullopt;
    const auto document = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
    if (!document.is_object() || !document.contains("title") || !document["title"].is_string()) co_return std::nullopt;
    const QString title = QString::fromStdString(document["title"].get<std::string>());
    // Only a found title is cached; after a failure the next call asks the service again.
    _cache.set(videoUrl, title, _clock());
    co_return title;
  } catch (const std::exception&) {
    co_return std::nullopt;
  }
}

}  // namespace zemlora
