/*
 * Holds what every HTTP client shares: decoding a body to text, the rule for allowed addresses,
 * and the verb helpers. The helpers only build a request and pass it to the virtual send, so
 * limits, address checks and errors are up to the implementation; nothing here calls the address
 * rule itself.
 */
#include "platform/http_client.h"

#include <QHostAddress>
#include <QStringDecoder>

namespace zemlora::platform {

namespace {

// The media type and charset parameter of a Content-Type value.
std::pair<QByteArray, QByteArray> splitContentType(const QByteArray& contentType) {
  // For text/html; Charset="utf-8" this gives "text/html" and "utf-8": the parameter name matches
  // in any case and the quotes are removed. Without the parameter the charset stays empty, and if
  // it is repeated the last one counts.
  const QList<QByteArray> parts = contentType.split(';');
  const QByteArray media = parts.value(0).trimmed().toLower();
  QByteArray charset;
  for (qsizetype i = 1; i < parts.size(); ++i) {
    const QByteArray param = parts[i].trimmed();
    const auto eq = param.indexOf('=');
    if (eq > 0 && param.left(eq).trimmed().toLower() == "charset") {
      charset = param.mid(eq + 1).trimmed();
      if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) charset = charset.mid(1, charset.size() - 2);
    }
  }
  return {media, charset};
}

// The suffix form covers types such as application/problem+json.
bool isJsonMedia(const QByteArray& media) { return media == "application/json" || media.endsWith("+json"); }

}  // namespace

QString HttpResponse::text() const {
  const auto [media, charset] = splitContentType(contentType);
  if (!charset.isEmpty()) {
    QStringDecoder decoder(charset.constData());
    if (decoder.isValid()) return decoder.decode(body);
    return QString::fromLatin1(body);  // a charset we cannot name reads as Latin-1
  }
  return isJsonMedia(media) ? QString::fromUtf8(body) : QString::fromLatin1(body);
}

HttpClient::Headers HttpClient::jsonHeaders(const std::optional<QString>& bearer) {
  Headers headers{{"Content-Type", "application/json"}};
  if (bearer) headers.append({"Authorization", "Bearer " + bearer->toUtf8()});
  return headers;
}

bool HttpClient::isLoopbackHost(const QString& host) {
  const QString lower = host.toLower();
  // A name that is not a literal IP address makes a null QHostAddress, which is not loopback. No
  // name is looked up, so only "localhost" passes as a name.
  return lower == QLatin1String("localhost") || QHostAddress(lower).isLoopback();
}

bool HttpClient::isAllowedAddress(const QUrl& url) {
  // The host must be present even for https, so a local file address is never allowed by this
  // rule.
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("https")) return true;
  return scheme == QLatin1String("http") && isLoopbackHost(url.host());
}

namespace {

// Built outside the coroutines: GCC 12 mishandles braced temporaries inside co_await expressions.
HttpRequest makeRequest(QByteArray verb, QUrl url, HttpRequest::Headers headers, std::optional<QByteArray> body) {
  HttpRequest request;
  request.verb = std::move(verb);
  request.url = std::move(url);
  request.headers = std::move(headers);
  request.body = std::move(body);
  return request;
}

}  // namespace

// The parameters are taken by value because a coroutine can outlive the caller's temporaries; they
// are then moved into the request.
QCoro::Task<HttpResponse> HttpClient::get(QUrl url, Headers headers) {
  HttpRequest request = makeRequest("GET", std::move(url), std::move(headers), std::nullopt);
  co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::postJson(QUrl url, nlohmann::json body, std::optional<QString> bearer) {
  HttpRequest request = makeRequest("POST", std::move(url), jsonHeaders(bearer), QByteArray::fromStdString(body.dump()));
  co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::putJson(QUrl url, nlohmann::json body, std::optional<QString> bearer) {
  HttpRequest request = makeRequest("PUT", std::move(url), jsonHeaders(bearer), QByteArray::fromStdString(body.dump()));
  co_return co_await send(std::move(request));
}

QCoro::Task<HttpResponse> HttpClient::deleteJson(QUrl url, std::optional<nlohmann::json> body,
                                                 std::optional<QString> bearer) {
  // No body and an empty JSON object differ: the first sends none, the second sends the two bytes
  // "{}". The JSON content type header goes out in both cases.
  std::optional<QByteArray> bytes;
  if (body) bytes = QByteArray::fromStdString(body->dump());
  HttpRequest request = makeRequest("DELETE", std::move(url), jsonHeaders(bearer), std::move(bytes));
  co_return co_await send(std::move(request));
}

}  // namespace zemlora::platform
