#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "loopback_server.h"

namespace zemlora::test {

// A fake configuration host on 127.0.0.1 for the remote-document tests, on the loopback server: each
// file name answers with the status, body and content type set for it, anything else with 404.
// Counts the requests per name.
class ConfigHostServer {
public:
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers = {};  // e.g. a redirect's Location
    int trickleMs = 0;  // send the body a byte at a time, this far apart
    bool endless = false;  // repeat the body for as long as the client reads, without a length
  };

  ConfigHostServer();

  void set(const QString& fileName, Answer answer) { _answers.insert(fileName, std::move(answer)); }
  void setJson(const QString& fileName, const QByteArray& body, int status = 200) {
    set(fileName, Answer{status, body, "application/json"});
  }
  void remove(const QString& fileName) { _answers.remove(fileName); }
  int hits(const QString& fileName) const { return _hits.value(fileName); }
  // "http://127.0.0.1:<port>/"
  QString baseUrl() const;
  QUrl url(const QString& fileName) const { return _server.url(QLatin1Char('/') + fileName); }

private:
  void answer(const LoopbackServer::Request& request, QTcpSocket* socket);

  QHash<QString, Answer> _answers;
  QHash<QString, int> _hits;
  LoopbackServer _server;
};

}  // namespace zemlora::test
