#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QAbstractHttpServer>
#include <QHttpServerResponder>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora::test {

// A backend of our own on 127.0.0.1 for tests and local try-outs: accounts, one-time codes and
// sessions kept in memory, speaking the account API, and the assistant's "/ask". Every request is
// recorded; `refuseNext` makes the next request to a path answer with a status and body of the
// test's choosing.
class FakeBackend : public QAbstractHttpServer {
public:
  struct Account {
    QString email, password, userId, name, mobile, bio, profileImage;
    bool emailVerified = false;
    QString todayTime, tomorrowTime;
  };
  struct Request {
    QByteArray method;
    QString path;   // as sent, percent-encoded
    QString query;  // as sent, percent-encoded
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;
    QByteArray header(const QByteArray& name) const;
    nlohmann::ordered_json json() const;  // the body, keys in the order sent
  };
  struct Answer {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
  };

  FakeBackend();

  // "http://127.0.0.1:<port>"
  QString baseUrl() const;

  Account& addAccount(const QString& email, const QString& password, const QString& userId);
  std::optional<Account> account(const QString& email) const;
  // The token a login hands out for an account; none while it has no session.
  QString tokenOf(const QString& email) const { return _tokenOf.value(email); }
  // The last one-time code sent to an address.
  QString codeFor(const QString& email) const { return _codes.value(email); }
  void setTakenUserIds(QStringList ids) { _takenUserIds = std::move(ids); }
  // The login answer leaves out "access_token" / sends these texts as given.
  bool omitAccessToken = false;

  // The assistant's "/ask" answers this; none: "Aapka sawal: <the question>" without a video.
  std::optional<nlohmann::json> askAnswer;

  // The work records of an account, as the backend keeps them.
  nlohmann::json works(const QString& email) const { return _works.value(email, nlohmann::json::array()); }
  void setWorks(const QString& email, nlohmann::json works) { _works.insert(email, std::move(works)); }

  void refuseNext(const QString& path, Answer answer) { _refusals.insert(path, answer); }
  // A slow "/ask": while set, its answers wait until released (oldest first).
  bool holdAsk = false;
  int heldAnswers() const { return static_cast<int>(_held.size()); }
  void releaseOldestAnswer();
  const QList<Request>& requests() const { return _requests; }
  QList<Request> requestsTo(const QString& path) const;

protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
  void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
  Answer route(const Request& request);
  Account* signedIn(const Request& request);
  nlohmann::json signInAnswer(Account& account);
  Answer workRoute(const Request& request, Account& account);

  quint16 _port = 0;
  QMap<QString, Account> _accounts;  // by e-mail
  QHash<QString, QString> _tokenOf;  // e-mail → token
  QHash<QString, QString> _codes;    // e-mail → last code
  QStringList _takenUserIds;
  QHash<QString, Answer> _refusals;
  QHash<QString, nlohmann::json> _works;  // e-mail → array of records
  int _nextWork = 1;
  QList<Request> _requests;
  std::vector<std::pair<std::unique_ptr<QHttpServerResponder>, Answer>> _held;
  int _nextToken = 1;
  int _nextCode = 111111;
};

}  // namespace zemlora::test
