/*
 * Holds a copy of the cached records and of the queued switches, and emits changed when these or
 * the view's choices move. switchStatus writes to the copy and, through WorkService, to the store,
 * then starts the single-shot timer whose timeout runs syncChanges. The coroutines keep the
 * service reference in a local and watch this object through a QPointer, because it can be
 * destroyed while they are suspended; the service has to outlive them.
 */
#include "core/work/work_list_state.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include "core/work/reminder_times.h"
#include "core/work/work_record.h"
#include "platform/preference_store.h"

namespace zemlora {

WorkListState::WorkListState(WorkService& works, platform::PreferenceStore& preferences, QObject* parent)
    : QObject(parent), _works(works), _preferences(preferences) {
  _syncTimer.setSingleShot(true);
  _syncTimer.setInterval(kSyncDelayMs);
  connect(&_syncTimer, &QTimer::timeout, this, [this] { syncChanges(); });
  refreshPending();
}

void WorkListState::show(nlohmann::json records) {
  _records = records.is_array() ? std::move(records) : nlohmann::json::array();
  refreshPending();
  emit changed();
}

QCoro::Task<> WorkListState::loadWorks() {
  show(_works.getLocalWorks());
  // isFirstLoad() is true once the first load is done, and then the cached list is enough.
  if (_works.isFirstLoad()) co_return;
  QPointer<WorkListState> self(this);
  WorkService& works = _works;
  _loading = true;
  emit changed();
  nlohmann::json fetched;
  bool ok = true;
  try {
    fetched = co_await works.getWorks();
  } catch (const std::exception&) {
    ok = false;
  }
  // Destroyed during the fetch: nothing is stored and the first load stays undone, so a later
  // opening fetches again.
  if (!self) co_return;
  _loading = false;
  _loadFailed = !ok;
  if (!ok) {
    emit changed();
    co_return;
  }
  works.saveLocalWorks(fetched);
  works.setFirstLoadDone();
  show(std::move(fetched));
}

void WorkListState::loadNotificationStatus() {
  _remindersSet = ReminderTimes::bothSet(_preferences);
  emit changed();
}

void WorkListState::setTab(WorkListRules::Tab tab) {
  if (_tab == tab) return;
  _tab = tab;
  emit changed();
}

bool WorkListState::confirmed(const QString& id, WorkService::Status status) const {
  // A waiting switch to on means the backend still holds off, hence the negation. The first match
  // counts: with on being sent and off queued behind it, the answer is false, since the backend
  // has confirmed neither.
  for (const auto& change : _pending)
    if (change.id == id && change.status == status) return !change.on;
  const char* flag = status == WorkService::Status::Completed ? "is_completed" : "is_paid";
  for (const auto& record : _records)
    if (WorkService::recordId(record) == id) return WorkRecord::isTrue(record, flag);
  return false;
}

QList<nlohmann::json> WorkListState::shown() const {
  QList<nlohmann::json> list;
  const auto order = WorkListRules::tabOrder(_records, _tab, [this](const nlohmann::json& record) {
    return confirmed(WorkService::recordId(record), WorkService::Status::Completed);
  });
  for (int i : order) list.append(_records[i]);
  return list;
}

void WorkListState::toggleExpanded(const QString& id) {
  if (!_expanded.remove(id)) _expanded.insert(id);
  emit changed();
}

void WorkListState::switchStatus(const QString& id, WorkService::Status status, bool on, const QDateTime& day) {
  const char* flag = status == WorkService::Status::Completed ? "is_completed" : "is_paid";
  const char* dayKey = status == WorkService::Status::Completed ? "completed_on" : "paid_on";
  for (auto& record : _records) {
    if (WorkService::recordId(record) != id) continue;
    record[flag] = on ? "true" : "false";
    record[dayKey] = on ? nlohmann::json(WorkService::isoLocal(day).toStdString()) : nlohmann::json(nullptr);
  }
  _works.queueStatus(id, status, on, day);
  refreshPending();
  // Starting a running timer sets it back to its full interval, so a burst of switches is sent
  // together.
  _syncTimer.start();
  emit changed();
}

QCoro::Task<bool> WorkListState::syncChanges() {
  _syncTimer.stop();
  QPointer<WorkListState> self(this);
  if (_syncing) {
    _syncAgain = true;
    // The running loop sees _syncAgain after its current round and goes once more; this call
    // returns the result of the last round.
    const bool ok = co_await qCoro(this, &WorkListState::syncFinished);
    co_return ok;
  }
  WorkService& works = _works;
  _syncing = true;
  emit changed();
  bool ok = true;
  do {
    _syncAgain = false;
    // A later round overwrites ok: a change refused in the first is still queued and is tried
    // again in the second.
    ok = co_await works.sendPending();
    if (!self) co_return ok;  // the queue stays in the store for the next try
  } while (_syncAgain);
  _syncing = false;
  _syncFailed = !ok;
  refreshPending();
  emit changed();
  emit syncFinished(ok);
  co_return ok;
}

QCoro::Task<bool> WorkListState::deleteWork(QString id) {
  QPointer<WorkListState> self(this);
  WorkService& works = _works;
  try {
    co_await works.deleteWork(id);
  } catch (const std::exception&) {
    co_return false;
  }
  // Until self is checked only the service is used, so the cache and the queue are cleaned even
  // when this object is gone.
  nlohmann::json cache = works.getLocalWorks();
  nlohmann::json kept = nlohmann::json::array();
  for (auto& record : cache)
    if (WorkService::recordId(record) != id) kept.push_back(std::move(record));
  works.saveLocalWorks(kept);
  works.dropPending(id);
  if (self) {
    _expanded.remove(id);
    co_await loadWorks();
  }
  co_return true;
}

}  // namespace zemlora
