#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
struct HttpResponse;
}  // namespace zemlora::platform

namespace zemlora {

class AppConfig;
class SessionTokenStore;

// The surveyor's book of paid jobs: the backend's work-record calls and the local cache they are
// mirrored in. Status 200 alone is success (a refused call never becomes an empty list or a done
// change); ids are percent-encoded in paths; calls without a session token fail before any request.
// Status switches are applied to the cache at once and kept in a queue until the backend took them,
// so a change made offline is sent on a later try instead of being lost.
class WorkService {
public:
  static constexpr const char* kCacheKey = "works_cache";
  static constexpr const char* kFirstLoadKey = "work_first_load_done";
  static constexpr const char* kPendingKey = "work_pending_changes";

  struct WorkInput {
    QString customerName, mobile, address, workDetail;
    QDateTime startDate, endDate;
    QString bookingFee, remainingFee;
  };
  enum class Status { Completed, Paid };

  WorkService(platform::HttpClient& http, const AppConfig& config, SessionTokenStore& tokens,
              platform::PreferenceStore& preferences);

  // The records of the signed-in user (a JSON array of objects).
  QCoro::Task<nlohmann::json> getWorks();
  // The backend's answer, whose "id" names the new record.
  QCoro::Task<nlohmann::json> createWork(WorkInput work);
  QCoro::Task<> updateWork(QString id, WorkInput work);
  QCoro::Task<> deleteWork(QString id);
  QCoro::Task<> markCompleted(QString id, bool done);
  QCoro::Task<> markPaid(QString id, bool paid);
  QCoro::Task<> saveNotificationSettings(QString morning, QString evening);

  // The cache, read and written whole.
  nlohmann::json getLocalWorks() const;
  void saveLocalWorks(const nlohmann::json& works);
  bool isFirstLoad() const;  // true once the list was fetched since the last sign-in
  void setFirstLoadDone();

  // One status switch the backend has not taken yet.
  struct PendingChange {
    QString id;
    Status status;
    bool on;
  };

  // Switches a record's completion or payment: the cache changes at once ("paid_on" /
  // "completed_on" set to `day`, or null when switched off) and the change is queued. A switch
  // that undoes one still waiting (and not being sent) takes both out: the backend never heard of it.
  void queueStatus(const QString& id, Status status, bool on, const QDateTime& day);
  // queueStatus, then sendPending.
  QCoro::Task<bool> setStatus(QString id, Status status, bool on, QDateTime day);
  // Sends the queued changes, payments first, then completions, each kind in the order switched;
  // the first one the backend does not take stops the round and it and the rest stay queued
  // (false). Switches queued while it runs wait for the next round.
  QCoro::Task<bool> sendPending();
  int pendingCount() const;
  QList<PendingChange> pendingChanges() const;
  // Forgets the waiting switches of a record the backend has deleted (they could never be taken).
  void dropPending(const QString& id);

  // A record's "id" as text (a number the backend sent reads as its digits); empty when absent.
  static QString recordId(const nlohmann::json& record);

  // "2025-03-05T00:00:00.000": local date-time with milliseconds (and microseconds when not zero).
  static QString isoLocal(const QDateTime& time);

private:
  QCoro::Task<platform::HttpResponse> call(QByteArray verb, QString path, std::optional<nlohmann::ordered_json> body);
  static nlohmann::ordered_json body(const WorkInput& work);
  static QString pathId(const QString& id);
  nlohmann::json readQueue() const;
  void writeQueue(const nlohmann::json& queue);

  // The change being sent right now: a switch back meanwhile must be queued, not cancel it.
  nlohmann::json _sending;

  platform::HttpClient& _http;
  const AppConfig& _config;
  SessionTokenStore& _tokens;
  platform::PreferenceStore& _preferences;
};

}  // namespace zemlora
