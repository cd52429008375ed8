#include "platform/http_client.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>

#include <qcoro/qcoronetworkreply.h>

namespace zemlora::platform {

namespace {

// The media type and charset parameter of a Content-Type value.
std::pair<QByteArray, QByteArray> splitContentType(const QByteArray& contentType) {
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

HttpClient::HttpClient(QObject* parent) : QObject(parent), _network(new QNetworkAccessManager(this)) {
  _network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

HttpClient::~HttpClient() = default;

void HttpClient::addLocalRoot(const QString& folder) {
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (!canonical.isEmpty()) _localRoots << canonical;
}

HttpClient::Headers HttpClient::jsonHeaders(const std::optional<QString>& bearer) {
  Headers headers{{"Content-Type", "application/json"}};
  if (bearer) headers.append({"Authorization", "Bearer " + bearer->toUtf8()});
  return headers;
}

QCoro::Task<HttpResponse> HttpClient::get(QUrl url, Headers headers) {
  co_return co_await send("GET", std::move(url), std::move(headers), std::nullopt);
}

QCoro::Task<HttpResponse> HttpClient::postJson(QUrl url, nlohmann::json body, std::optional<QString> bearer) {
  co_return co_await send("POST", std::move(url), jsonHeaders(bearer), QByteArray::fromStdString(body.dump()));
}

QCoro::Task<HttpResponse> HttpClient::putJson(QUrl url, nlohmann::json body, std::optional<QString> bearer) {
  co_return co_await send("PUT", std::move(url), jsonHeaders(bearer), QByteArray::fromStdString(body.dump()));
}

QCoro::Task<HttpResponse> HttpClient::deleteJson(QUrl url, std::optional<nlohmann::json> body,
                                                 std::optional<QString> bearer) {
  std::optional<QByteArray> bytes;
  if (body) bytes = QByteArray::fromStdString(body->dump());
  co_return co_await send("DELETE", std::move(url), jsonHeaders(bearer), bytes);
}

QCoro::Task<HttpResponse> HttpClient::send(QByteArray verb, QUrl url, Headers headers, std::optional<QByteArray> body) {
  if (url.isLocalFile()) {
    if (verb != "GET") throw NetworkError("A local folder only answers GET requests.");
    co_return serveLocal(url);
  }
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
    throw NetworkError(("Unsupported address: " + url.toDisplayString()).toStdString());

  QNetworkRequest request(url);
  request.setTransferTimeout(_timeoutMs);
  for (const auto& [name, value] : headers) request.setRawHeader(name, value);

  QNetworkReply* reply = body ? _network->sendCustomRequest(request, verb, *body) : _network->sendCustomRequest(request, verb);
  co_await qCoro(reply).waitForFinished();
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) throw NetworkError(reply->errorString().toStdString());
  HttpResponse response;
  response.status = status.toInt();
  response.body = reply->readAll();
  response.contentType = reply->rawHeader("Content-Type");
  co_return response;
}

HttpResponse HttpClient::serveLocal(const QUrl& url) const {
  HttpResponse response;
  const QFileInfo info(url.toLocalFile());
  const QString canonical = info.canonicalFilePath();
  bool inside = false;
  for (const QString& root : _localRoots)
    inside = inside || canonical.startsWith(root + QLatin1Char('/'));
  QFile file(canonical);
  if (canonical.isEmpty() || !inside || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
    response.status = 404;
    response.contentType = "text/plain";
    return response;
  }
  response.status = 200;
  response.body = file.readAll();
  const QString suffix = info.suffix().toLower();
  response.contentType = suffix == QLatin1String("json") ? "application/json; charset=utf-8"
                         : suffix == QLatin1String("png") ? "image/png"
                         : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "image/jpeg"
                                                                                            : "application/octet-stream";
  return response;
}

}  // namespace zemlora::platform
