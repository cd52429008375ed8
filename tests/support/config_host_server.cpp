#include "config_host_server.h"

#include <QUrl>

namespace zemlora::test {

ConfigHostServer::ConfigHostServer() : _server([this](const LoopbackServer::Request& r) { return answer(r); }) {}

QString ConfigHostServer::baseUrl() const { return _server.url(QStringLiteral("/")).toString(); }

QByteArray ConfigHostServer::answer(const LoopbackServer::Request& request) {
  const QString name = QUrl(QString::fromUtf8(request.path)).path().mid(1);
  ++_hits[name];
  const auto it = _answers.constFind(name);
  if (it == _answers.constEnd()) return LoopbackServer::response(404, "text/plain", {});
  return LoopbackServer::response(it->status, it->contentType, it->body);
}

}  // namespace zemlora::test
