#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/work/work_list_rules.h"
#include "core/work/work_service.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The work list's whole state without a window: the records from the cache (and once after each
// sign-in from the backend), the selected tab, the expanded cards and the status switches. A switch
// changes the cache at once and is sent, with the others made meanwhile, `syncDelayMs` after the
// last one, or when the screen is left. Switches the backend has not taken stay queued in the
// store (WorkService), so they are sent on a later try, even after a restart.
class WorkListState : public QObject {
  Q_OBJECT
public:
  static constexpr int kSyncDelayMs = 10000;

  WorkListState(WorkService& works, platform::PreferenceStore& preferences, QObject* parent = nullptr);

  // The cache at once; the backend's list while the first load since sign-in is not done. A
  // failed fetch keeps what shows and leaves the first load to the next opening.
  QCoro::Task<> loadWorks();
  // Whether both reminder times are stored.
  void loadNotificationStatus();
  bool remindersSet() const { return _remindersSet; }
  // The backend's list is being fetched.
  bool isLoading() const { return _loading; }
  // The last fetch of the backend's list failed (nothing was fetched since).
  bool loadFailed() const { return _loadFailed; }

  const nlohmann::json& records() const { return _records; }
  WorkListRules::Tab tab() const { return _tab; }
  void setTab(WorkListRules::Tab tab);
  // The records the selected tab lists, in its order.
  QList<nlohmann::json> shown() const;
  // The flag as the backend is known to hold it: the record's own, unless a switch of it waits.
  bool confirmed(const QString& id, WorkService::Status status) const;

  bool isExpanded(const QString& id) const { return _expanded.contains(id); }
  void toggleExpanded(const QString& id);

  // A switch flipped by the user (`day`: the picked day when switched on).
  void switchStatus(const QString& id, WorkService::Status status, bool on, const QDateTime& day);
  // Sends every waiting switch; false when the backend refused one. A sync asked for while one runs is run
  // after it, so no switch waits for the next timer.
  QCoro::Task<bool> syncChanges();
  int pendingCount() const { return static_cast<int>(_pending.size()); }
  // The last sync left switches unsent.
  bool syncFailed() const { return _syncFailed; }
  bool isSyncing() const { return _syncing; }
  // Deletes on the backend, then from the cache; false (nothing removed) when the backend refused.
  QCoro::Task<bool> deleteWork(QString id);

  void setSyncDelay(int ms) { _syncTimer.setInterval(ms); }
  bool isSyncTimerActive() const { return _syncTimer.isActive(); }

signals:
  void changed();
  void syncFinished(bool ok);

private:
  void show(nlohmann::json records);
  void refreshPending() { _pending = _works.pendingChanges(); }

  WorkService& _works;
  platform::PreferenceStore& _preferences;
  nlohmann::json _records = nlohmann::json::array();
  QList<WorkService::PendingChange> _pending;
  WorkListRules::Tab _tab = WorkListRules::Tab::Active;
  QSet<QString> _expanded;
  QTimer _syncTimer;
  bool _remindersSet = false;
  bool _loading = false;
  bool _loadFailed = false;
  bool _syncing = false;
  bool _syncAgain = false;
  bool _syncFailed = false;
};

}  // namespace zemlora
