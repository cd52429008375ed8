#pragma once

#include <functional>

#include <QByteArray>
#include <QList>
#include <QTcpServer>
#include <QUrl>

namespace zemlora::test {

// A tiny HTTP/1.1 server on 127.0.0.1 for tests: each request is handed to `respond`, whose answer is
// sent as the raw response (status line, headers, body). An empty answer sends nothing, which lets
// a test exercise time-outs.
class LoopbackServer : public QObject {
  Q_OBJECT
public:
  struct Request {
    QByteArray method;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
  };
  using Responder = std::function<QByteArray(const Request&)>;

  explicit LoopbackServer(Responder respond);
  QUrl url(const QString& path) const;
  const QList<Request>& requests() const { return _requests; }

  // A complete response with the given status, content type and body.
  static QByteArray response(int status, const QByteArray& contentType, const QByteArray& body);

private:
  void serve(QTcpSocket* socket);

  QTcpServer _server;
  Responder _respond;
  QList<Request> _requests;
};

}  // namespace zemlora::test
