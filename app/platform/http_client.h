#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QNetworkAccessManager;

namespace zemlora::platform {

struct HttpResponse {
  int status = 0;
  QByteArray body;
  QByteArray contentType;

  // The body as text in the character set the content type names; a JSON content type without one
  // is UTF-8, anything else without one Latin-1.
  QString text() const;
};

// A request that got no HTTP answer: no connection, time-out, refused address.
class NetworkError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// JSON over HTTP(S), plus local folders served as if they were hosts, so the default configuration
// host can be a folder beside the program. Every transfer has a time-out.
class HttpClient : public QObject {
  Q_OBJECT
public:
  using Headers = QList<QPair<QByteArray, QByteArray>>;

  explicit HttpClient(QObject* parent = nullptr);
  ~HttpClient() override;

  void setTransferTimeout(int milliseconds) { _timeoutMs = milliseconds; }
  int transferTimeout() const { return _timeoutMs; }
  // Local files are served only from inside these folders.
  void addLocalRoot(const QString& folder);

  QCoro::Task<HttpResponse> get(QUrl url, Headers headers = {});
  // JSON bodies with "Content-Type: application/json" and, when a token is given,
  // "Authorization: Bearer <token>".
  QCoro::Task<HttpResponse> postJson(QUrl url, nlohmann::json body, std::optional<QString> bearer = {});
  QCoro::Task<HttpResponse> putJson(QUrl url, nlohmann::json body, std::optional<QString> bearer = {});
  QCoro::Task<HttpResponse> deleteJson(QUrl url, std::optional<nlohmann::json> body = {},
                                       std::optional<QString> bearer = {});

private:
  QCoro::Task<HttpResponse> send(QByteArray verb, QUrl url, Headers headers, std::optional<QByteArray> body);
  HttpResponse serveLocal(const QUrl& url) const;
  static Headers jsonHeaders(const std::optional<QString>& bearer);

  QNetworkAccessManager* _network;
  QStringList _localRoots;
  int _timeoutMs = 20000;
};

}  // namespace zemlora::platform
