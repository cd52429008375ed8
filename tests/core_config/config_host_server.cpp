/*
 * Serves preset answers by name over loopback HTTP and counts requests per name, for clients
 * pointed at baseUrl().
 */
#include "config_host_server.h"

#include <stdexcept>

#include <QHostAddress>
#include <QHttpServerResponse>

namespace zemlora::test {

ConfigHostServer::ConfigHostServer() {
  _server.route("/<arg>", [this](const QString& name) {
    // Counted before the lookup, so a name that ends in NotFound counts too.
    ++_hits[name];
    const auto it = _answers.constFind(name);
    if (it == _answers.constEnd()) return QHttpServerResponse(QHttpServerResponse::StatusCode::NotFound);
    return QHttpServerResponse(it->contentType, it->body, static_cast<QHttpServerResponse::StatusCode>(it->status));
  });
  // Port 0 lets the system pick a free port.
  _port = _server.listen(QHostAddress::LocalHost, 0);
  if (_port == 0) throw std::runtime_error("The loopback test server could not listen.");
}

QString ConfigHostServer::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(_port); }

}  // namespace zemlora::test
