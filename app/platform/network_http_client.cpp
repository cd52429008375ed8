/*
 * Sends requests through Qt's network stack and serves files from registered local folders as if
 * they were HTTP answers. For a network request, signal handlers collect the body and record the
 * first failure in a shared record, while the coroutine waits for the reply to finish. A recorded
 * failure aborts the reply, which wakes the coroutine to throw it. Size limits apply on both
 * paths, and folders must be registered before files in them are asked for.
 */
#include "platform/network_http_client.h"

#include <memory>

#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>

#include <qcoro/qcorosignal.h>

namespace zemlora::platform {

namespace {

// A missing port compares as -1, so the same host with and without an explicit 443 counts as two
// origins.
bool sameOrigin(const QUrl& a, const QUrl& b) {
  return a.scheme().compare(b.scheme(), Qt::CaseInsensitive) == 0 &&
         a.host().compare(b.host(), Qt::CaseInsensitive) == 0 && a.port(-1) == b.port(-1);
}

// What happened to one transfer, kept apart from the reply so the reply's signals can fill it in.
struct Transfer {
  QByteArray body;
  // Set at most once, by the first thing that goes wrong.
  std::optional<NetworkError> failure;
};

}  // namespace

NetworkHttpClient::NetworkHttpClient(QObject* parent) : QObject(parent), _network(new QNetworkAccessManager(this)) {
  // Redirects are checked one by one (see send).
  _network->setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

// A request still under way goes with the client's network stack; its awaiting coroutine is then
// never resumed (the reply's queued signal goes with the reply), so nothing runs on freed memory.
NetworkHttpClient::~NetworkHttpClient() = default;

void NetworkHttpClient::addLocalRoot(const QString& folder) {
  // The canonical path has links and ".." resolved, ready for comparison with canonical file
  // paths. It is empty for a folder that does not exist, which is then not registered.
  const QString canonical = QFileInfo(folder).canonicalFilePath();
  if (!canonical.isEmpty()) _localRoots << canonical;
}

QCoro::Task<HttpResponse> NetworkHttpClient::send(HttpRequest request) {
  const qint64 maxBytes = request.maxBodyBytes > 0 ? request.maxBodyBytes : _maxBodyBytes;
  const QUrl url = request.url;
  // Local files branch off before the address check, which accepts only http and https and would
  // refuse them.
  if (url.isLocalFile()) {
    if (request.verb != "GET") throw NetworkError("A local folder only answers GET requests.", NetworkError::Kind::Refused);
    co_return serveLocal(url, maxBytes);
  }
  if (!isAllowedAddress(url))
    throw NetworkError(("Not an https address (plain http is used only for this computer): " +
                        url.toDisplayString()).toStdString(),
                       NetworkError::Kind::Refused);

  QNetworkRequest networkRequest(url);
  // This limit covers silence on the connection. A server that keeps trickling bytes never reaches
  // it, which is why a separate deadline covers the whole transfer.
  networkRequest.setTransferTimeout(_timeoutMs);
  for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);

  QNetworkReply* reply = request.body ? _network->sendCustomRequest(networkRequest, request.verb, *request.body)
                                      : _network->sendCustomRequest(networkRequest, request.verb);
  // Every way out, return or throw, hands the reply to deleteLater, so it goes on a later turn of
  // the loop and not while Qt may still be working with it.
  std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> owner(reply, [](QNetworkReply* r) { r->deleteLater(); });
  // Shared with the handlers below, which hold their own copies, so the record stays valid for as
  // long as one of them exists.
  auto transfer = std::make_shared<Transfer>();
  QPointer<QNetworkReply> guard(reply);

  // Aborting from inside the reply's own signal would finish it under our feet; do it next turn.
  auto fail = [transfer, guard](NetworkError error) {
    // The first failure wins: a deadline that expires between an oversized body and the abort does
    // not change the reported reason.
    if (transfer->failure) return;
    transfer->failure = std::move(error);
    QTimer::singleShot(0, guard, [guard] {
      if (guard) guard->abort();
    });
  };

  QObject::connect(reply, &QNetworkReply::redirected, reply, [reply, url, fail](const QUrl& target) {
    // The target may be relative. Each hop is compared with the address first asked for, not with
    // the previous hop, so a chain of redirects cannot drift to another origin. Without
    // redirectAllowed the reply does not follow.
    const QUrl resolved = url.resolved(target);
    if (sameOrigin(url, resolved) && isAllowedAddress(resolved)) {
      emit reply->redirectAllowed();
    } else {
      fail(NetworkError(("A redirect to another host is not followed: " + resolved.toDisplayString()).toStdString(),
                        NetworkError::Kind::Refused));
    }
  });
  QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, fail] {
    bool known = false;
    const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    // A declared length over the limit ends the transfer before its body is collected. Without a
    // usable header the check is skipped and the count of bytes read decides.
    if (known && length > maxBytes)
      fail(NetworkError("The answer is larger than " + std::to_string(maxBytes) + " bytes.", NetworkError::Kind::TooLarge));
  });
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, transfer, maxBytes, fail] {
    // The abort comes a turn later, so bytes may still arrive after a failure; they are thrown
    // away.
    if (transfer->failure) {
      reply->skip(reply->bytesAvailable());
      return;
    }
    // Asks for one byte beyond the limit, enough to tell full from too long. With a limit of 100
    // and 60 bytes held it reads at most 41, and a total of 101 fails.
    transfer->body += reply->read(maxBytes + 1 - transfer->body.size());
    if (transfer->body.size() > maxBytes) {
      transfer->body.clear();
      fail(NetworkError("The answer is larger than " + std::to_string(maxBytes) + " bytes.", NetworkError::Kind::TooLarge));
    }
  });
  QTimer deadline;
  deadline.setSingleShot(true);
  QObject::connect(&deadline, &QTimer::timeout, reply, [fail, deadlineMs = _deadlineMs] {
    fail(NetworkError("No whole answer within " + std::to_string(deadlineMs) + " ms.", NetworkError::Kind::TimedOut));
  });
  deadline.start(_deadlineMs);

  // A reply that has already finished will not emit the signal again, and waiting for it would
  // never end.
  if (!reply->isFinished()) co_await qCoro(reply, &QNetworkReply::finished);
  deadline.stop();
  // Must come before the status is looked at: an oversized answer may carry status 200 and would
  // otherwise pass as a success with its body cleared.
  if (transfer->failure) throw *transfer->failure;
  // The reply may have been destroyed during the wait; everything below uses it.
  if (!guard) throw NetworkError("The request was dropped.");

  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) {
    // Aborts made by the handlers were thrown above, so a cancelled operation here is taken as
    // Qt's transfer timeout.
    const auto kind = reply->error() == QNetworkReply::TimeoutError || reply->error() == QNetworkReply::OperationCanceledError
                          ? NetworkError::Kind::TimedOut
                          : NetworkError::Kind::NoAnswer;
    throw NetworkError(reply->errorString().toStdString(), kind);
  }
  // Picks up bytes that no readyRead handler has taken, under the same one-byte-over bound.
  transfer->body += reply->read(maxBytes + 1 - transfer->body.size());
  if (transfer->body.size() > maxBytes)
    throw NetworkError("The answer is larger than " + std::to_string(maxBytes) + " bytes.", NetworkError::Kind::TooLarge);
  // A connection that closes before the declared length arrives is no answer, not a short one. (A
  // compressed body is unpacked by Qt, so its length no longer matches the header.)
  bool declared = false;
  // With 500 bytes declared and 300 received, the check below throws instead of returning the
  // partial body.
  const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
  const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
  if (declared && (encoding.isEmpty() || encoding == "identity") && transfer->body.size() < length)
    throw NetworkError("The answer was cut off before its end.", NetworkError::Kind::NoAnswer);
  HttpResponse response;
  // Error statuses such as 404 or 500 are returned like any other; judging them is up to the
  // caller.
  response.status = status.toInt();
  response.body = std::move(transfer->body);
  response.contentType = reply->rawHeader("Content-Type");
  co_return response;
}

// A missing file, a folder, an unreadable file and a path outside the registered folders all give
// the same 404. Only a file over the limit throws.
HttpResponse NetworkHttpClient::serveLocal(const QUrl& url, qint64 maxBytes) const {
  HttpResponse response;
  const QFileInfo info(url.toLocalFile());
  const QString canonical = info.canonicalFilePath();
  bool inside = false;
  // The added slash keeps a root "/data/site" from matching "/data/site-old/a.json". With no
  // registered folder nothing is inside.
  for (const QString& root : _localRoots)
    inside = inside || canonical.startsWith(root + QLatin1Char('/'));
  // Opens the resolved path that was compared with the roots, not the path as requested.
  QFile file(canonical);
  if (canonical.isEmpty() || !inside || !info.isFile() || !file.open(QIODevice::ReadOnly)) {
    response.status = 404;
    response.contentType = "text/plain";
    return response;
  }
  // One byte over the limit is enough to see that the file is too long without loading all of it.
  response.body = file.read(maxBytes + 1);
  if (response.body.size() > maxBytes)
    throw NetworkError("The file is larger than " + std::to_string(maxBytes) + " bytes.", NetworkError::Kind::TooLarge);
  response.status = 200;
  // The type follows the requested name in any letter case: "LOGO.JPG" is served as image/jpeg,
  // and an unlisted suffix as plain bytes.
  const QString suffix = info.suffix().toLower();
  response.contentType = suffix == QLatin1String("json") ? "application/json; charset=utf-8"
                         : suffix == QLatin1String("png") ? "image/png"
                         : suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg") ? "image/jpeg"
                                                                                            : "application/octet-stream";
  return response;
}

}  // namespace zemlora::platform
