/*
 * Answers each request from a table of prepared replies keyed by file name, choosing between a
 * whole response, a slow one, an endless one and a 404, and counts requests on the way.
 */
#include "config_host_server.h"

#include <QUrl>

namespace zemlora::test {

ConfigHostServer::ConfigHostServer()
    : _server(LoopbackServer::SocketResponder(
          [this](const LoopbackServer::Request& r, QTcpSocket* socket) { answer(r, socket); })) {}

QString ConfigHostServer::baseUrl() const { return _server.url(QStringLiteral("/")).toString(); }

void ConfigHostServer::answer(const LoopbackServer::Request& request, QTcpSocket* socket) {
  // Drops the leading slash and any query, so "/a.json?v=1" looks up "a.json".
  const QString name = QUrl(QString::fromUtf8(request.path)).path().mid(1);
  // Counted before the lookup, so requests answered with 404 show up too.
  ++_hits[name];
  const auto it = _answers.constFind(name);
  if (it == _answers.constEnd()) {
    socket->write(LoopbackServer::response(404, "text/plain", {}));
    socket->disconnectFromHost();
  } else if (it->endless) {
    LoopbackServer::endless(socket, LoopbackServer::head(it->status, it->contentType, -1, it->headers), it->body);
  } else if (it->trickleMs > 0) {
    LoopbackServer::trickle(socket, LoopbackServer::head(it->status, it->contentType, it->body.size(), it->headers),
                            it->body, it->trickleMs);
  } else {
    socket->write(LoopbackServer::response(it->status, it->contentType, it->body, it->headers));
    socket->disconnectFromHost();
  }
}

}  // namespace zemlora::test
