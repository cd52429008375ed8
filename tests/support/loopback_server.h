#pragma once

#include <functional>

#include <QByteArray>
#include <QPair>
#include <QList>
#include <QTcpServer>
#include <QTcpSocket>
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
  // For answers that take their time (trickling, endless): the socket is the responder's to write
  // and close.
  using SocketResponder = std::function<void(const Request&, QTcpSocket*)>;

  explicit LoopbackServer(Responder respond);
  explicit LoopbackServer(SocketResponder respond);
  QUrl url(const QString& path) const;
  const QList<Request>& requests() const { return _requests; }

  // A complete response with the given status, content type and body.
  static QByteArray response(int status, const QByteArray& contentType, const QByteArray& body,
                             const QList<QPair<QByteArray, QByteArray>>& headers = {});
  // The status line and headers alone; with a negative length, no Content-Length (the body ends
  // when the connection closes).
  static QByteArray head(int status, const QByteArray& contentType, qint64 length,
                         const QList<QPair<QByteArray, QByteArray>>& headers = {});
  // Writes `body` a byte every `intervalMs` after `head`, until done or the client goes.
  static void trickle(QTcpSocket* socket, const QByteArray& head, const QByteArray& body, int intervalMs);
  // Writes `head` and then `chunk` again and again while the client reads, until it goes.
  static void endless(QTcpSocket* socket, const QByteArray& head, const QByteArray& chunk);

private:
  void serve(QTcpSocket* socket);

  QTcpServer _server;
  SocketResponder _respond;
  QList<Request> _requests;
};

}  // namespace zemlora::test
