#pragma once

#include <QObject>
#include <QStringList>

#include "platform/http_client.h"

class QNetworkAccessManager;

namespace zemlora::platform {

// HTTP(S) through Qt's network stack, plus local folders served as if they were hosts, so the
// default configuration host can be a folder beside the program.
//
// Whatever a host does, a request ends: it is cut off when the host stays silent for the transfer
// time-out, when the whole transfer takes longer than the deadline (a host trickling a byte now and
// then), and when the body grows past its byte limit (read as it arrives, never buffered whole).
// Plain http goes only to this computer, and redirects are followed only within the same origin.
class NetworkHttpClient : public QObject, public HttpClient {
  Q_OBJECT
public:
  static constexpr int kDefaultTransferTimeoutMs = 20000;
  static constexpr int kDefaultDeadlineMs = 30000;
  static constexpr qint64 kDefaultMaxBodyBytes = 8 * 1024 * 1024;

  explicit NetworkHttpClient(QObject* parent = nullptr);
  ~NetworkHttpClient() override;

  // Longest silence of a host.
  void setTransferTimeout(int milliseconds) { _timeoutMs = milliseconds; }
  int transferTimeout() const { return _timeoutMs; }
  // Longest whole transfer, from the request to the last byte.
  void setDeadline(int milliseconds) { _deadlineMs = milliseconds; }
  int deadline() const { return _deadlineMs; }
  // The body limit of requests that set none.
  void setMaxBodyBytes(qint64 bytes) { _maxBodyBytes = bytes; }
  qint64 maxBodyBytes() const { return _maxBodyBytes; }
  // Local files are served only from inside these folders.
  void addLocalRoot(const QString& folder);

  QCoro::Task<HttpResponse> send(HttpRequest request) override;

private:
  HttpResponse serveLocal(const QUrl& url, qint64 maxBytes) const;

  QNetworkAccessManager* _network;
  QStringList _localRoots;
  int _timeoutMs = kDefaultTransferTimeoutMs;
  int _deadlineMs = kDefaultDeadlineMs;
  qint64 _maxBodyBytes = kDefaultMaxBodyBytes;
};

}  // namespace zemlora::platform
