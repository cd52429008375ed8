/*
 * Accepts connections on a loopback port and gathers each socket's bytes until a whole request has
 * arrived, then records it and calls the responder with the socket. Both constructors end in that
 * one form; the simple responder is wrapped to write its bytes and close. The static helpers build
 * raw responses or feed a socket from a timer, so slow and unending answers run on the event loop
 * without blocking it.
 */
#include "loopback_server.h"

#include <memory>

#include <QTcpSocket>
#include <QTimer>

namespace zemlora::test {

QByteArray LoopbackServer::Request::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

LoopbackServer::LoopbackServer(Responder respond)
    : LoopbackServer(SocketResponder([respond = std::move(respond)](const Request& request, QTcpSocket* socket) {
        const QByteArray answer = respond(request);
        if (answer.isEmpty()) return;  // leave the client waiting
        socket->write(answer);
        // Closes only after the pending bytes have been written, so the answer is not cut short.
        socket->disconnectFromHost();
      })) {}

LoopbackServer::LoopbackServer(SocketResponder respond) : _respond(std::move(respond)) {
  // Port 0 lets the system choose a free port, which url reads back.
  _server.listen(QHostAddress::LocalHost, 0);
  connect(&_server, &QTcpServer::newConnection, this, [this] {
    // One signal may stand for several waiting connections, so the queue is drained.
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }
  });
}

QUrl LoopbackServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

QByteArray LoopbackServer::head(int status, const QByteArray& contentType, qint64 length,
                                const QList<QPair<QByteArray, QByteArray>>& headers) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
  if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
  for (const auto& [name, value] : headers) out += name + ": " + value + "\r\n";
  if (length >= 0) out += "Content-Length: " + QByteArray::number(length) + "\r\n";
  return out + "Connection: close\r\n\r\n";
}

QByteArray LoopbackServer::response(int status, const QByteArray& contentType, const QByteArray& body,
                                    const QList<QPair<QByteArray, QByteArray>>& headers) {
  return head(status, contentType, body.size(), headers) + body;
}

void LoopbackServer::trickle(QTcpSocket* socket, const QByteArray& head, const QByteArray& body, int intervalMs) {
  socket->write(head);
  // The socket owns the timer, so both end together.
  auto* timer = new QTimer(socket);
  // The lambda's own captures are const, so the running count lives behind a shared pointer.
  auto sent = std::make_shared<qsizetype>(0);
  QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, body, sent] {
    // The close takes a tick of its own: three bytes at 100 ms go out at about 100, 200 and 300
    // ms, and the socket closes at about 400.
    if (socket->state() != QAbstractSocket::ConnectedState || *sent >= body.size()) {
      timer->stop();
      socket->disconnectFromHost();
      return;
    }
    socket->write(body.mid((*sent)++, 1));
  });
  timer->start(intervalMs);
}

void LoopbackServer::endless(QTcpSocket* socket, const QByteArray& head, const QByteArray& chunk) {
  socket->write(head);
  auto* timer = new QTimer(socket);
  QObject::connect(timer, &QTimer::timeout, socket, [socket, timer, chunk] {
    if (socket->state() != QAbstractSocket::ConnectedState) {
      timer->stop();
      return;
    }
    // Caps what piles up for a slow reader: with 1000-byte chunks, nothing is added while 4000 or
    // more bytes are waiting.
    if (socket->bytesToWrite() < 4 * chunk.size()) socket->write(chunk);
  });
  timer->start(0);
}

// Runs on each arrival of data and parses from the start every time, with earlier bytes kept in
// the socket's "buffer" property.
void LoopbackServer::serve(QTcpSocket* socket) {
  QByteArray buffered = socket->property("buffer").toByteArray() + socket->readAll();
  const auto headerEnd = buffered.indexOf("\r\n\r\n");
  if (headerEnd < 0) {
    socket->setProperty("buffer", buffered);
    return;
  }
  Request request;
  const QList<QByteArray> lines = buffered.left(headerEnd).split('\n');
  const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
  request.method = first.value(0);
  request.path = first.value(1);
  qsizetype length = 0;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    // Splitting at the line feed leaves a carriage return, which trimming removes.
    const QByteArray line = lines[i].trimmed();
    const auto colon = line.indexOf(':');
    if (colon <= 0) continue;
    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    if (line.left(colon).trimmed().toLower() == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
  }
  request.body = buffered.mid(headerEnd + 4);
  // With a Content-Length of 10 and 4 body bytes so far, everything is stored until more arrives.
  // Without that header the length is 0 and the request is complete at once.
  if (request.body.size() < length) {
    socket->setProperty("buffer", buffered);
    return;
  }
  socket->setProperty("buffer", QByteArray());
  _requests << request;
  _respond(request, socket);
}

}  // namespace zemlora::test
