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

private:
  QByteArray answer(const LoopbackServer::Request& request);

  QHash<QString, Answer> _answers;
  QHash<QString, int> _hits;
  LoopbackServer _server;
};

}  // namespace zemlora::test
