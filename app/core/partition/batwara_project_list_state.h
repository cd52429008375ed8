#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/partition/batwara_project.h"
#include "core/partition/batwara_project_storage.h"

namespace zemlora {

// What the project list shows and does: the saved projects, pinned first and newest first, and
// rename, pin and deletion with its undo time. The storage is the application's, so a deletion
// waiting for its undo time stays off the list also when the list is opened again meanwhile.
class BatwaraProjectListState : public QObject {
  Q_OBJECT
public:
  explicit BatwaraProjectListState(BatwaraProjectStorage& storage, QObject* parent = nullptr);

  BatwaraProjectStorage& storage() const { return _storage; }
  bool isLoading() const { return _loading; }
  // In list order; the very records the editor is given.
  const QList<std::shared_ptr<BatwaraProject>>& projects() const { return _projects; }
  // Files of the last load that could not be read; the others are listed all the same.
  const QList<BatwaraProjectStorage::Skipped>& skipped() const { return _skipped; }
  // The folder itself could not be listed in the last load.
  QString loadError() const { return _loadError; }

  // Reads the folder again; a load started later wins over one still under way.
  QCoro::Task<> load();
  // Trims the name; an empty one changes and writes nothing (false). Otherwise saves, then reloads.
  QCoro::Task<bool> rename(std::shared_ptr<BatwaraProject> project, QString name);
  // Flips the pin, saves, then reloads.
  QCoro::Task<bool> togglePin(std::shared_ptr<BatwaraProject> project);

  // The project leaves the list at once; its file stays until the deletion is carried out.
  void beginDeletion(const QString& id);
  // The deletion is called off: the project comes back from its file.
  QCoro::Task<> undoDeletion(QString id);
  // Deletes the file of a deletion whose undo time has run out. Static: it runs on when the list
  // screen has closed meanwhile.
  static QCoro::Task<BatwaraProjectStorage::Outcome> finishDeletion(BatwaraProjectStorage& storage, QString id);

  // Pinned before unpinned; within each, the larger `updatedAt` first (equal ones keep their order).
  static void sortForList(QList<std::shared_ptr<BatwaraProject>>& projects);
  // "5/3/2025 • 9:07": day/month/year • hour:minute in local time, the minute always two digits.
  static QString formatDate(qint64 msSinceEpoch);

signals:
  void changed();
  // A save or deletion failed; `message` says which project and why.
  void failed(const QString& message);

private:
  QCoro::Task<bool> saveAndReload(std::shared_ptr<BatwaraProject> project);

  BatwaraProjectStorage& _storage;
  QList<std::shared_ptr<BatwaraProject>> _projects;
  QList<BatwaraProjectStorage::Skipped> _skipped;
  QString _loadError;
  bool _loading = false;
  int _generation = 0;
};

}  // namespace zemlora
