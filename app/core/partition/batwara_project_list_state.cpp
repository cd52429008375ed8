/*
 * Backs the project list: reads the projects through the storage, keeps the sorted result and
 * emits changed() when a load starts and when it is applied. Renaming and pinning change the
 * shared record, save it and reload. A deletion hides the project at once and is later either
 * undone or carried out. Because loads suspend and may overlap or outlive this object, a
 * generation counter and a guarded pointer decide whether a result may still be used.
 */
#include "core/partition/batwara_project_list_state.h"

#include <algorithm>

#include <QDateTime>
#include <QPointer>

namespace zemlora {

BatwaraProjectListState::BatwaraProjectListState(BatwaraProjectStorage& storage, QObject* parent)
    : QObject(parent), _storage(storage) {
  // An UNDO pressed on a banner of an earlier list (since closed) brings the project back here too.
  connect(&_storage, &BatwaraProjectStorage::pendingDeletionCancelled, this, [this] { load(); });
}

QCoro::Task<> BatwaraProjectListState::load() {
  QPointer<BatwaraProjectListState> self(this);
  const int generation = ++_generation;
  _loading = true;
  emit changed();
  BatwaraProjectStorage::LoadResult loaded = co_await _storage.loadAll();
  // This object may be gone after the suspension, so self is tested before any member is read. An
  // overtaken load leaves without clearing _loading; that is left to the newest one.
  if (!self || generation != _generation) co_return;
  // A deletion confirmed while the folder was being read stays off the list.
  loaded.projects.removeIf([this](const auto& p) { return _storage.isPendingDeletion(p->id); });
  sortForList(loaded.projects);
  _projects = std::move(loaded.projects);
  _skipped = std::move(loaded.skipped);
  _loadError = std::move(loaded.error);
  _loading = false;
  emit changed();
}

QCoro::Task<bool> BatwaraProjectListState::saveAndReload(std::shared_ptr<BatwaraProject> project) {
  QPointer<BatwaraProjectListState> self(this);
  const BatwaraProjectStorage::Outcome outcome = co_await _storage.save(project);
  if (!self) co_return outcome.ok;
  if (!outcome.ok) {
    emit failed(QStringLiteral("\"%1\" could not be saved: %2").arg(project->name, outcome.error));
    // The list shows what the file holds, not the change that was not kept.
  }
  co_await load();
  co_return outcome.ok;
}

QCoro::Task<bool> BatwaraProjectListState::rename(std::shared_ptr<BatwaraProject> project, QString name) {
  name = name.trimmed();
  if (name.isEmpty() || !project) co_return false;
  project->name = name;
  co_return co_await saveAndReload(std::move(project));
}

QCoro::Task<bool> BatwaraProjectListState::togglePin(std::shared_ptr<BatwaraProject> project) {
  if (!project) co_return false;
  project->pinned = !project->pinned;
  co_return co_await saveAndReload(std::move(project));
}

void BatwaraProjectListState::beginDeletion(const QString& id) {
  // Marked before the row goes, so a load already under way filters the project out when it
  // resumes.
  _storage.markPendingDeletion(id);
  _projects.removeIf([&id](const auto& p) { return p->id == id; });
  emit changed();
}

QCoro::Task<> BatwaraProjectListState::undoDeletion(QString id) {
  if (!_storage.isPendingDeletion(id)) co_return;
  _storage.cancelPendingDeletion(id);  // announced: every open list reloads
  // The announcement has this list start a load too; this later one overtakes it by its higher
  // generation, so the caller waits for the load that counts.
  co_await load();
}

// Static and given the storage directly, so it does not need the list that began the deletion to
// be still open.
QCoro::Task<BatwaraProjectStorage::Outcome> BatwaraProjectListState::finishDeletion(BatwaraProjectStorage& storage,
                                                                                   QString id) {
  co_return co_await storage.remove(std::move(id));
}

void BatwaraProjectListState::sortForList(QList<std::shared_ptr<BatwaraProject>>& projects) {
  std::stable_sort(projects.begin(), projects.end(), [](const auto& a, const auto& b) {
    // Unpinned 300, pinned 100 and pinned 200 come out as pinned 200, pinned 100, unpinned 300;
    // equal ones keep their loaded order.
    if (a->pinned != b->pinned) return a->pinned;
    return a->updatedAt > b->updatedAt;
  });
}

QString BatwaraProjectListState::formatDate(qint64 msSinceEpoch) {
  // Converted to local time. Only the minute is padded below, so hour 9 and minute 7 end in
  // "9:07".
  const QDateTime time = QDateTime::fromMSecsSinceEpoch(msSinceEpoch);
  const QDate date = time.date();
  const QTime clock = time.time();
  return QStringLiteral("%1/%2/%3 • %4:%5")
      .arg(date.day())
      .arg(date.month())
      .arg(date.year())
      .arg(clock.hour())
      .arg(clock.minute(), 2, 10, QLatin1Char('0'));
}

}  // namespace zemlora
