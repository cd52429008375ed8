/*
 * Answers HTTP requests on the loopback interface from state held in the object. handleRequest
 * records a request, lets a queued refusal take precedence, and otherwise asks route for a status
 * and JSON body. The assistant, sign-in, sign-up, user-id and password-reset paths need no
 * session; everything after them needs a bearer token, and paths under /work/ go on to workRoute.
 * Tokens, codes and work records are keyed by the account's e-mail, so that key ties the maps
 * together. Answers to /ask can be parked with their responder until releaseOldestAnswer writes
 * them.
 */
#include "fake_backend.h"

#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QUrlQuery>

namespace zemlora::test {

namespace {

using json = nlohmann::json;

FakeBackend::Answer jsonAnswer(const json& document, int status = 200) {
  return {status, QByteArray::fromStdString(document.dump()), "application/json"};
}

FakeBackend::Answer detail(int status, const char* text) { return jsonAnswer(json{{"detail", text}}, status); }

// A missing key, a value that is not a string and a body that failed to parse all give an empty
// string, so the routes need no checks of their own.
QString text(const json& body, const char* key) {
  const auto value = body.find(key);
  return value != body.end() && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

// The name is only recorded for tests to inspect; route and workRoute choose by path and ignore
// the method.
QByteArray methodName(QHttpServerRequest::Method method) {
  switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    default: return "OTHER";
  }
}

}  // namespace

// Names match in any letter case, as HTTP requires; the first match wins, and an absent header
// gives an empty value.
QByteArray FakeBackend::Request::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

// With exceptions switched off, a malformed body gives a discarded value instead of throwing.
nlohmann::ordered_json FakeBackend::Request::json() const {
  return nlohmann::ordered_json::parse(body.toStdString(), nullptr, false);
}

// Without a port argument the system picks a free one, so several backends can run side by side;
// baseUrl depends on the number kept here.
FakeBackend::FakeBackend() { _port = listen(QHostAddress::LocalHost); }

QString FakeBackend::baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(_port); }

// Calling this again for a known e-mail replaces the password and user id but keeps the other
// fields. The reference points into _accounts, so changes made through it show in later answers.
FakeBackend::Account& FakeBackend::addAccount(const QString& email, const QString& password, const QString& userId) {
  Account& account = _accounts[email];
  account.email = email;
  account.password = password;
  account.userId = userId;
  return account;
}

// Hands out a copy, so later requests do not alter what the caller holds.
std::optional<FakeBackend::Account> FakeBackend::account(const QString& email) const {
  if (!_accounts.contains(email)) return std::nullopt;
  return _accounts.value(email);
}

QList<FakeBackend::Request> FakeBackend::requestsTo(const QString& path) const {
  QList<Request> found;
  for (const Request& request : _requests)
    if (request.path == path) found.append(request);
  return found;
}

bool FakeBackend::handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) {
  Request recorded;
  recorded.method = methodName(request.method());
  recorded.path = request.url().path(QUrl::FullyEncoded);
  recorded.query = request.url().query(QUrl::FullyEncoded);
  recorded.headers = request.headers();
  recorded.body = request.body();
  // Recorded before an answer is chosen, so refused and held requests are listed too.
  _requests.append(recorded);
  // take removes the refusal, so it applies once: with a 503 queued for /auth/login, the first
  // login gets 503 and the second reaches route. A refused request changes no accounts or codes.
  // The key is compared with the percent-encoded path.
  Answer answer = _refusals.contains(recorded.path) ? _refusals.take(recorded.path) : route(recorded);
  QHttpServerResponder responder = makeResponder(request, socket);
  // The answer is already fixed at this point, so changing askAnswer later does not affect one
  // that is held. Returning true without writing marks the request as handled while its client
  // waits.
  if (holdAsk && recorded.path == QLatin1String("/ask")) {
    // The unique_ptr lets entries shift when the front of the vector is erased, whatever moves the
    // responder itself supports.
    _held.emplace_back(std::make_unique<QHttpServerResponder>(std::move(responder)), answer);
    return true;
  }
  responder.write(answer.body, answer.contentType, static_cast<QHttpServerResponder::StatusCode>(answer.status));
  return true;
}

// Does nothing when no answer is held. The entry leaves the list before it is written, so
// heldAnswers has already dropped by then.
void FakeBackend::releaseOldestAnswer() {
  if (_held.empty()) return;
  auto [responder, answer] = std::move(_held.front());
  _held.erase(_held.begin());
  responder->write(answer.body, answer.contentType, static_cast<QHttpServerResponder::StatusCode>(answer.status));
}

void FakeBackend::missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) {
  makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
}

// Searches the tokens by value, since the map runs from e-mail to token. An account has one token
// at a time, so a token replaced by a newer sign-in no longer matches. The result points into
// _accounts and lets the routes edit the account in place.
FakeBackend::Account* FakeBackend::signedIn(const Request& request) {
  const QByteArray authorization = request.header("Authorization");
  if (!authorization.startsWith("Bearer ")) return nullptr;
  // Seven is the length of "Bearer " with its space.
  const QString token = QString::fromUtf8(authorization.mid(7));
  for (auto it = _tokenOf.cbegin(); it != _tokenOf.cend(); ++it)
    if (it.value() == token && !token.isEmpty()) return &_accounts[it.key()];
  return nullptr;
}

json FakeBackend::signInAnswer(Account& account) {
  const QString token = QStringLiteral("token-%1").arg(_nextToken++);
  // Replaces any earlier token of the account, ending that session. The session exists even when
  // omitAccessToken keeps the token out of the answer; tokenOf still returns it.
  _tokenOf.insert(account.email, token);
  json answer{{"success", true}, {"user_id", account.userId.toStdString()}, {"email", account.email.toStdString()}};
  if (!omitAccessToken) answer["access_token"] = token.toStdString();
  answer["today_time"] = account.todayTime.toStdString();
  answer["tomorrow_time"] = account.tomorrowTime.toStdString();
  return answer;
}

FakeBackend::Answer FakeBackend::route(const Request& request) {
  // A malformed or empty body becomes a discarded value rather than an exception; text then reads
  // every field as empty.
  const json body = json::parse(request.body.toStdString(), nullptr, false);
  const QString& path = request.path;
  const QUrlQuery query(request.query);

  if (path == QLatin1String("/ask")) {
    if (askAnswer) return jsonAnswer(*askAnswer);
    return jsonAnswer(json{{"answer", "Aapka sawal: " + text(body, "question").toStdString()}, {"video", nullptr}});
  }
  if (path == QLatin1String("/auth/login")) {
    const QString email = text(body, "email");
    if (!_accounts.contains(email)) return detail(404, "EMAIL_NOT_FOUND");
    Account& account = _accounts[email];
    if (account.password != text(body, "password")) return detail(401, "INVALID_PASSWORD");
    return jsonAnswer(signInAnswer(account));
  }
  if (path == QLatin1String("/auth/signup")) {
    const QString email = text(body, "email");
    // The e-mail is checked before the user id, so a sign-up that repeats both gets the e-mail
    // message.
    if (_accounts.contains(email)) return detail(400, "Email already in use");
    const QString userId = text(body, "user_id");
    for (const Account& other : _accounts)
      if (other.userId == userId) return detail(400, "User ID already exists");
    Account& account = addAccount(email, text(body, "password"), userId);
    account.name = text(body, "name");
    account.mobile = text(body, "mobile");
    return jsonAnswer(signInAnswer(account));
  }
  if (path == QLatin1String("/auth/google-login")) {
    const QString email = text(body, "email");
    // A first sign-in creates the account with the part before the @ as its user id. Later
    // sign-ins reuse it and leave the stored name alone.
    if (!_accounts.contains(email)) {
      Account& made = addAccount(email, {}, email.section(QLatin1Char('@'), 0, 0));
      made.name = text(body, "name");
    }
    return jsonAnswer(signInAnswer(_accounts[email]));
  }
  if (path == QLatin1String("/auth/check-userid") || path == QLatin1String("/auth/suggest-userid")) {
    // The recorded query is still percent-encoded, so the value is decoded before comparing:
    // "a%20b" is looked up as "a b".
    const QString userId = query.queryItemValue(QStringLiteral("user_id"), QUrl::FullyDecoded);
    bool taken = _takenUserIds.contains(userId);
    for (const Account& other : _accounts) taken = taken || other.userId == userId;
    if (path.endsWith(QLatin1String("check-userid"))) return jsonAnswer(json{{"available", !taken}});
    // Asking about "farm" suggests "farm1" and "farm_in".
    return jsonAnswer(json{{"suggestions", {(userId + "1").toStdString(), (userId + "_in").toStdString()}}});
  }
  if (path == QLatin1String("/auth/forgot-password/send-otp")) {
    const QString email = text(body, "email");
    if (!_accounts.contains(email)) return detail(404, "EMAIL_NOT_FOUND");
    // Codes count up from 111111, so each one sent differs from the last, and a new code replaces
    // the address's earlier one.
    _codes.insert(email, QString::number(_nextCode++));
    return jsonAnswer(json{{"sent", true}});
  }
  if (path == QLatin1String("/auth/forgot-password/reset")) {
    const QString email = text(body, "email");
    if (!_accounts.contains(email) || _codes.value(email) != text(body, "otp")) return detail(400, "INVALID_OTP");
    _accounts[email].password = text(body, "new_password");
    // A code works for one reset; sending the same one again is refused.
    _codes.remove(email);
    return jsonAnswer(json{{"reset", true}});
  }

  // Everything below needs a session, so an unknown path without a valid token gets 401, and 404
  // only with one.
  Account* account = signedIn(request);
  if (!account) return detail(401, "NOT_AUTHENTICATED");
  if (path == QLatin1String("/auth/get-profile")) {
    json profile{{"name", account->name.toStdString()},      {"bio", account->bio.toStdString()},
                 {"mobile", account->mobile.toStdString()},  {"profile_image", account->profileImage.toStdString()},
                 {"email_verified", account->emailVerified}, {"mobile_verified", false}};
    return jsonAnswer(profile);
  }
  if (path == QLatin1String("/auth/update-profile")) {
    // Writes only fields that are present as strings, so a partial update leaves the rest alone,
    // while an empty string does clear a field. A changed user id leaves the session and work
    // records intact, because both hang on the e-mail.
    auto set = [&](const char* key, QString& field) {
      if (body.contains(key) && body[key].is_string()) field = QString::fromStdString(body[key].get<std::string>());
    };
    set("name", account->name);
    set("mobile", account->mobile);
    set("bio", account->bio);
    set("profile_image", account->profileImage);
    set("password", account->password);
    set("new_user_id", account->userId);
    return jsonAnswer(json{{"updated", true}});
  }
  if (path == QLatin1String("/auth/send-email-otp")) {
    // Shares _codes with the password reset, so whichever code was sent last is the one that
    // counts for the address.
    _codes.insert(account->email, QString::number(_nextCode++));
    return jsonAnswer(json{{"sent", true}});
  }
  if (path == QLatin1String("/auth/verify-email-otp")) {
    if (_codes.value(account->email) != text(body, "otp")) return detail(400, "INVALID_OTP");
    account->emailVerified = true;
    return jsonAnswer(json{{"verified", true}});
  }
  if (path.startsWith(QLatin1String("/work/"))) return workRoute(request, *account);
  return detail(404, "NOT_FOUND");
}

FakeBackend::Answer FakeBackend::workRoute(const Request& request, Account& account) {
  const json body = json::parse(request.body.toStdString(), nullptr, false);
  // A reference into _works, so the edits below persist. The first access creates a null value,
  // which becomes an empty array before use.
  json& works = _works[account.email];
  if (!works.is_array()) works = json::array();
  // Ids are compared in decoded form, so one with a space or other escaped character still finds
  // its record.
  const QString path = QUrl::fromPercentEncoding(request.path.toUtf8());
  auto idAfter = [&](const char* prefix) { return path.mid(QString::fromLatin1(prefix).size()).toStdString(); };
  // The pointer refers to an element of the array and holds only until the array changes. value
  // throws on anything but an object, so records given to setWorks must be objects with string
  // ids.
  auto find = [&](const std::string& id) -> json* {
    for (auto& work : works)
      if (work.value("id", "") == id) return &work;
    return nullptr;
  };
  if (path == QLatin1String("/work/list")) return jsonAnswer(works);
  if (path == QLatin1String("/work/create")) {
    // The client's fields are copied first, so the id, flags and creation time set below win over
    // any it sent. The first id is "w1", and the flags are the text "false", not booleans.
    json work = body;
    work["id"] = "w" + std::to_string(_nextWork++);
    work["is_paid"] = "false";
    work["is_completed"] = "false";
    work["created_at"] = "2025-03-01T10:00:00";
    works.push_back(work);
    return jsonAnswer(json{{"id", work["id"]}});
  }
  if (path.startsWith(QLatin1String("/work/update/"))) {
    json* work = find(idAfter("/work/update/"));
    if (!work) return detail(404, "NOT_FOUND");
    // Merges key by key: fields not sent keep their values and new ones are added.
    for (const auto& [key, value] : body.items()) (*work)[key] = value;
    return jsonAnswer(json{{"updated", true}});
  }
  if (path.startsWith(QLatin1String("/work/delete/"))) {
    const std::string id = idAfter("/work/delete/");
    for (auto it = works.begin(); it != works.end(); ++it)
      if (it->value("id", "") == id) {
        works.erase(it);
        // Returning at once matters, because erase has invalidated the iterator.
        return jsonAnswer(json{{"deleted", true}});
      }
    return detail(404, "NOT_FOUND");
  }
  // Both paths share one body, and the prefix picks the field: "/work/mark-paid/w2?status=true"
  // stores the text "true" in is_paid of w2.
  for (const char* prefix : {"/work/mark-completed/", "/work/mark-paid/"}) {
    if (!path.startsWith(QLatin1String(prefix))) continue;
    json* work = find(idAfter(prefix));
    if (!work) return detail(404, "NOT_FOUND");
    const QString status = QUrlQuery(request.query).queryItemValue(QStringLiteral("status"));
    (*work)[QByteArray(prefix).contains("paid") ? "is_paid" : "is_completed"] = status.toStdString();
    return jsonAnswer(json{{"ok", true}});
  }
  if (path == QLatin1String("/work/save-notification-settings")) {
    // Unlike a profile update, a time that is not sent becomes empty. Both texts come back in the
    // next sign-in answer.
    account.todayTime = text(body, "today_time");
    account.tomorrowTime = text(body, "tomorrow_time");
    return jsonAnswer(json{{"saved", true}});
  }
  return detail(404, "NOT_FOUND");
}

}  // namespace zemlora::test
