#include "loopback_server.h"

#include <QTcpSocket>

namespace zemlora::test {

QByteArray LoopbackServer::Request::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

LoopbackServer::LoopbackServer(Responder respond) : _respond(std::move(respond)) {
  _server.listen(QHostAddress::LocalHost, 0);
  connect(&_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* socket = _server.nextPendingConnection()) {
      socket->setParent(this);
      connect(socket, &QTcpSocket::readyRead, this, [this, socket] { serve(socket); });
    }
  });
}

QUrl LoopbackServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(_server.serverPort()).arg(path));
}

QByteArray LoopbackServer::response(int status, const QByteArray& contentType, const QByteArray& body) {
  QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
  if (!contentType.isEmpty()) out += "Content-Type: " + contentType + "\r\n";
  out += "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
  return out;
}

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
    const QByteArray line = lines[i].trimmed();
    const auto colon = line.indexOf(':');
    if (colon <= 0) continue;
    request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    if (line.left(colon).trimmed().toLower() == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
  }
  request.body = buffered.mid(headerEnd + 4);
  if (request.body.size() < length) {
    socket->setProperty("buffer", buffered);
    return;
  }
  socket->setProperty("buffer", QByteArray());
  _requests << request;
  const QByteArray answer = _respond(request);
  if (answer.isEmpty()) return;  // leave the client waiting
  socket->write(answer);
  socket->disconnectFromHost();
}

}  // namespace zemlora::test
