/*
 * Talks to the backend about work records and keeps the cached list and the queue of status
 * switches as JSON texts in the preference store. Requests go through call(), which adds the
 * session token; its callers turn a status other than 200 into an AuthError. A switch enters
 * through queueStatus, which touches only the store, and is taken out by sendPending once the
 * backend accepts it. Queue edits read the stored text afresh and write it back whole with no
 * await between, so edits made during a request are kept. _sending marks the entry that
 * queueStatus must leave in place.
 */
#include "core/work/work_service.h"

#include "core/account/auth_error.h"
#include "core/account/auth_service.h"
#include "core/account/session_token_store.h"
#include "core/app/app_config.h"
#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"
#include "platform/preference_store.h"

namespace zemlora {

namespace {

using Ordered = nlohmann::ordered_json;

std::string utf8(const QString& text) { return text.toStdString(); }
QString key(const char* name) { return QString::fromUtf8(name); }
const char* statusPath(WorkService::Status status) {
  return status == WorkService::Status::Completed ? "/work/mark-completed/" : "/work/mark-paid/";
}

}  // namespace

WorkService::WorkService(platform::HttpClient& http, const AppConfig& config, SessionTokenStore& tokens,
                         platform::PreferenceStore& preferences)
    : _http(http), _config(config), _tokens(tokens), _preferences(preferences) {}

// The text carries no zone, and WorkRecord::parseDate reads such a text as local time, which fits
// what is written here.
QString WorkService::isoLocal(const QDateTime& time) {
  return time.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

// A slash in an id becomes %2F and stays within its path segment. The encoded form is plain ASCII,
// so Latin-1 loses nothing.
QString WorkService::pathId(const QString& id) { return QString::fromLatin1(QUrl::toPercentEncoding(id)); }

// ordered_json keeps the keys in the order they are set here; the values are texts, fees included.
Ordered WorkService::body(const WorkInput& work) {
  Ordered values = Ordered::object();
  values["customer_name"] = utf8(work.customerName);
  values["mobile"] = utf8(work.mobile);
  values["address"] = utf8(work.address);
  values["work_detail"] = utf8(work.workDetail);
  values["start_date"] = utf8(isoLocal(work.startDate));
  values["end_date"] = utf8(isoLocal(work.endDate));
  values["booking_fee"] = utf8(work.bookingFee);
  values["remaining_fee"] = utf8(work.remainingFee);
  return values;
}

// The arguments are taken by value because the coroutine suspends for the token and the reply,
// when a caller's temporaries may be gone. The reply is returned whatever its status; the callers
// judge it.
QCoro::Task<platform::HttpResponse> WorkService::call(QByteArray verb, QString path, std::optional<Ordered> values) {
  // The path must arrive encoded: StrictMode does not repair stray characters, it makes the URL
  // invalid.
  QUrl url(_config.backendBaseUrl() + path, QUrl::StrictMode);
  const std::optional<QString> token = co_await _tokens.usable();
  if (!token) throw AuthError(QString::fromUtf8(AuthService::kTokenMissing));
  platform::HttpRequest request;
  request.verb = std::move(verb);
  request.url = std::move(url);
  if (values) {
    request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
    request.body = QByteArray::fromStdString(values->dump());
  }
  request.headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token->toUtf8()));
  co_return co_await _http.send(std::move(request));
}

QCoro::Task<nlohmann::json> WorkService::getWorks() {
  const platform::HttpResponse response = co_await call("GET", QStringLiteral("/work/list"), std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to load works"));
  nlohmann::json works = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
  if (!works.is_array()) throw std::runtime_error("The list of works could not be read");
  // One entry that is not an object fails the whole list, so WorkListState::loadWorks keeps the
  // old cache.
  for (const auto& work : works)
    if (!work.is_object()) throw std::runtime_error("The list of works could not be read");
  co_return works;
}

QCoro::Task<nlohmann::json> WorkService::createWork(WorkInput work) {
  const platform::HttpResponse response = co_await call("POST", QStringLiteral("/work/create"), body(work));
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to save work"));
  nlohmann::json answer = platform::parseJsonBounded<nlohmann::json>(response.text().toUtf8());
  // Only unparsable text is refused here; WorkFormSave::run checks that the answer is an object
  // with an id.
  if (answer.is_discarded()) throw std::runtime_error("The server's answer could not be read");
  co_return answer;
}

QCoro::Task<> WorkService::updateWork(QString id, WorkInput work) {
  const platform::HttpResponse response = co_await call("PUT", QStringLiteral("/work/update/") + pathId(id), body(work));
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to save work"));
}

QCoro::Task<> WorkService::deleteWork(QString id) {
  const platform::HttpResponse response = co_await call("DELETE", QStringLiteral("/work/delete/") + pathId(id), std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to delete work"));
}

// The new value travels in the query, as in ?status=true, and the request has no body. sendPending
// relies on the exception to keep the change queued.
QCoro::Task<> WorkService::markCompleted(QString id, bool done) {
  const platform::HttpResponse response = co_await call(
      "POST", key(statusPath(Status::Completed)) + pathId(id) + QStringLiteral("?status=") + (done ? "true" : "false"),
      std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed ❌"));
}

QCoro::Task<> WorkService::markPaid(QString id, bool paid) {
  const platform::HttpResponse response = co_await call(
      "POST", key(statusPath(Status::Paid)) + pathId(id) + QStringLiteral("?status=") + (paid ? "true" : "false"),
      std::nullopt);
  if (response.status != 200) throw AuthError(QStringLiteral("Failed ❌"));
}

QCoro::Task<> WorkService::saveNotificationSettings(QString morning, QString evening) {
  Ordered values = Ordered::object();
  values["today_time"] = utf8(morning);
  values["tomorrow_time"] = utf8(evening);
  const platform::HttpResponse response =
      co_await call("POST", QStringLiteral("/work/save-notification-settings"), std::move(values));
  if (response.status != 200) throw AuthError(QStringLiteral("Failed to save reminder times"));
}

nlohmann::json WorkService::getLocalWorks() const {
  const auto text = _preferences.getString(key(kCacheKey));
  if (!text) return nlohmann::json::array();
  nlohmann::json works = platform::parseJsonBounded<nlohmann::json>(text->toUtf8());
  // An unreadable cache counts as empty, so callers get an array in either case.
  return works.is_array() ? works : nlohmann::json::array();
}

void WorkService::saveLocalWorks(const nlohmann::json& works) {
  _preferences.setString(key(kCacheKey), QString::fromStdString(works.dump()));
}

bool WorkService::isFirstLoad() const { return _preferences.getBool(key(kFirstLoadKey)).value_or(false); }
void WorkService::setFirstLoadDone() { _preferences.setBool(key(kFirstLoadKey), true); }

nlohmann::json WorkService::readQueue() const {
  const auto text = _preferences.getString(key(kPendingKey));
  if (!text) return nlohmann::json::array();
  nlohmann::json queue = platform::parseJsonBounded<nlohmann::json>(text->toUtf8());
  if (!queue.is_array()) return nlohmann::json::array();
  nlohmann::json changes = nlohmann::json::array();
  // Entries without a text id and a boolean on are left out, so the get calls in pendingChanges
  // meet the types they ask for. The next write drops them from the store too.
  for (const auto& change : queue)
    if (change.is_object() && change.value("id", nlohmann::json()).is_string() &&
        change.value("on", nlohmann::json()).is_boolean())
      changes.push_back(change);
  return changes;
}

void WorkService::writeQueue(const nlohmann::json& queue) {
  // readQueue treats a missing key as an empty array, so an emptied queue needs no text.
  if (queue.empty()) _preferences.remove(key(kPendingKey));
  else _preferences.setString(key(kPendingKey), QString::fromStdString(queue.dump()));
}

int WorkService::pendingCount() const { return static_cast<int>(readQueue().size()); }

QList<WorkService::PendingChange> WorkService::pendingChanges() const {
  QList<PendingChange> changes;
  for (const auto& change : readQueue())
    changes.append({QString::fromStdString(change["id"].get<std::string>()),
                    change.value("status", "") == "is_completed" ? Status::Completed : Status::Paid,
                    change["on"].get<bool>()});
  return changes;
}

// Matches on the id alone, so a waiting payment and a waiting completion of the record both go.
void WorkService::dropPending(const QString& id) {
  nlohmann::json kept = nlohmann::json::array();
  for (const auto& change : readQueue())
    if (change.value("id", "") != utf8(id)) kept.push_back(change);
  writeQueue(kept);
}

void WorkService::queueStatus(const QString& id, Status status, bool on, const QDateTime& day) {
  const char* flag = status == Status::Completed ? "is_completed" : "is_paid";
  const char* dayKey = status == Status::Completed ? "completed_on" : "paid_on";
  nlohmann::json works = getLocalWorks();
  for (auto& work : works) {
    if (!work.is_object() || recordId(work) != id) continue;
    // Stored as a text, the form that WorkRecord::isTrue compares with.
    work[flag] = on ? "true" : "false";
    work[dayKey] = on ? nlohmann::json(utf8(isoLocal(day))) : nlohmann::json(nullptr);
  }
  saveLocalWorks(works);

  // The newest switch of a record's flag replaces one still waiting; one that undoes it leaves
  // the backend as it was, so neither is sent.
  nlohmann::json kept = nlohmann::json::array();
  bool undone = false;
  for (const auto& change : readQueue()) {
    const bool same = change.value("id", "") == utf8(id) && change.value("status", "") == flag;
    if (!same) {
      kept.push_back(change);
    } else if (change == _sending) {
      kept.push_back(change);  // on its way: the new switch follows it
    } else if (change.value("on", on) != on) {
      // With on waiting, a switch to off drops that entry here and adds none below. A repeat of
      // the same value also drops the old entry, but the new one is then added at the end.
      undone = true;
    }
  }
  if (!undone) kept.push_back({{"id", utf8(id)}, {"status", flag}, {"on", on}});
  writeQueue(kept);
}

// The change is queued before sending, so it is stored even when the backend cannot be reached.
QCoro::Task<bool> WorkService::setStatus(QString id, Status status, bool on, QDateTime day) {
  queueStatus(id, status, on, day);
  co_return co_await sendPending();
}

// The single _sending slot needs rounds that do not overlap; WorkListState::syncChanges keeps its
// own apart with _syncing.
QCoro::Task<bool> WorkService::sendPending() {
  nlohmann::json order = nlohmann::json::array();
  // The outer loop sets the order by kind: a queue of A completed, B paid, A paid is sent as B
  // paid, A paid, A completed.
  for (const char* flag : {"is_paid", "is_completed"})
    for (const auto& change : readQueue())
      if (change.value("status", "") == flag) order.push_back(change);
  for (const auto& change : order) {
    const QString id = QString::fromStdString(change.value("id", ""));
    const bool on = change.value("on", false);
    _sending = change;
    try {
      if (change.value("status", "") == "is_completed") co_await markCompleted(id, on);
      else co_await markPaid(id, on);
    } catch (const std::exception&) {
      // Cleared on failure too, so a later switch back can cancel this entry instead of following
      // it.
      _sending = nullptr;
      co_return false;  // the rest waits too, so a record's changes reach the backend in their order
    }
    _sending = nullptr;
    // Taken out of the queue as it is now: switches made meanwhile stay.
    nlohmann::json current = readQueue();
    for (auto it = current.begin(); it != current.end(); ++it) {
      // Only the first equal entry goes: the same value switched again during the request stands
      // behind it as a second entry and stays for the next round.
      if (*it == change) {
        current.erase(it);
        break;
      }
    }
    writeQueue(current);
  }
  co_return true;
}

QString WorkService::recordId(const nlohmann::json& record) {
  if (!record.is_object()) return {};
  const auto id = record.find("id");
  if (id == record.end() || id->is_null()) return {};
  // The number 42 and the text 42 give the same id, so a record matches in the cache, the queue
  // and the list whichever form it came in.
  return id->is_string() ? QString::fromStdString(id->get<std::string>()) : QString::fromStdString(id->dump());
}

}  // namespace zemlora
