#pragma once

#include <optional>
#include <stdexcept>

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zemlora::platform {

struct HttpResponse {
  int status = 0;
  QByteArray body;
  QByteArray contentType;

  // The body as text in the character set the content type names; a JSON content type without one
  // is UTF-8, anything else without one Latin-1.
  QString text() const;
};

// A request that got no usable HTTP answer.
class NetworkError : public std::runtime_error {
public:
  enum class Kind {
    NoAnswer,   // no connection, refused, dropped
    TimedOut,   // silent too long, or the whole transfer took longer than its deadline
    TooLarge,   // the answer's body is longer than the request allows; the transfer was aborted
    Refused,    // an address or a redirect the client does not follow
  };
  explicit NetworkError(const std::string& message, Kind kind = Kind::NoAnswer)
      : std::runtime_error(message), _kind(kind) {}
  Kind kind() const { return _kind; }

private:
  Kind _kind;
};

struct HttpRequest {
  using Headers = QList<QPair<QByteArray, QByteArray>>;
  QByteArray verb = "GET";
  QUrl url;
  Headers headers;
  std::optional<QByteArray> body;
  // The longest body read from the answer; 0 takes the client's own limit.
  qint64 maxBodyBytes = 0;
};

// The program's way to a host. The application context hands out one; tests give it their own.
// Fails with NetworkError when there is no usable answer; any status code is an answer.
class HttpClient {
public:
  using Headers = HttpRequest::Headers;

  virtual ~HttpClient() = default;

  virtual QCoro::Task<HttpResponse> send(HttpRequest request) = 0;

  QCoro::Task<HttpResponse> get(QUrl url, Headers headers = {});
  // JSON bodies with "Content-Type: application/json" and, when a token is given,
  // "Authorization: Bearer <token>".
  QCoro::Task<HttpResponse> postJson(QUrl url, nlohmann::json body, std::optional<QString> bearer = {});
  QCoro::Task<HttpResponse> putJson(QUrl url, nlohmann::json body, std::optional<QString> bearer = {});
  QCoro::Task<HttpResponse> deleteJson(QUrl url, std::optional<nlohmann::json> body = {},
                                       std::optional<QString> bearer = {});

  static Headers jsonHeaders(const std::optional<QString>& bearer);
  // http is sent in clear: it is used only for this computer (localhost, 127.0.0.0/8, ::1).
  static bool isLoopbackHost(const QString& host);
  // https anywhere, http only to this computer.
  static bool isAllowedAddress(const QUrl& url);
};

}  // namespace zemlora::platform
