#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "core/partition/batwara_project.h"

class QThreadPool;

namespace zemlora {

// The partition projects on disk: one JSON file per project, "<id>.json", in one folder (by
// default "batwara_projects" in the user's documents folder). Only files named like that are read.
//
// Nothing here waits on the calling (UI) thread: listing, reading, writing and deleting run in
// order on one worker thread, and each operation's task resolves when its work is done, a save
// once the file is on disk (written beside, synced, renamed over). Because the worker keeps the
// order, a list loaded after a save sees it.
//
// A project whose deletion waits for its undo time (markPendingDeletion) is left out of every list
// until the deletion is cancelled or carried out.
class BatwaraProjectStorage : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kFolderName = "batwara_projects";
  // Far above any real project (a thousand lines is about 100 kB); a larger file is not read.
  static constexpr qint64 kMaxFileBytes = 16 * 1024 * 1024;

  struct ReadResult {
    bool ok = false;
    QByteArray bytes;
    QString error;
  };
  // How the store reaches its folder; tests put failing reads, writes and deletions here. Every
  // function runs on the worker thread.
  struct FileAccess {
    // The regular files' names (subfolders left out); false and `error` when the folder cannot be
    // listed. A missing folder lists as empty.
    std::function<bool(const QString& folder, QStringList* names, QString* error)> list;
    std::function<ReadResult(const QString& path, qint64 maxBytes)> read;
    // Replaces the file atomically and durably, creating the folder when missing.
    std::function<bool(const QString& path, const QByteArray& data, QString* error)> write;
    // A missing file is no error.
    std::function<bool(const QString& path, QString* error)> remove;
    static FileAccess disk();
  };

  // A file that was left out of a list, and why.
  struct Skipped {
    QString fileName;
    QString reason;
  };
  struct LoadResult {
    QList<std::shared_ptr<BatwaraProject>> projects;  // newest `updatedAt` first
    QList<Skipped> skipped;
    QString error;  // the folder itself could not be listed (then no project is listed)
  };
  struct Outcome {
    bool ok = false;
    QString error;
  };

  explicit BatwaraProjectStorage(QString folder, QObject* parent = nullptr);
  BatwaraProjectStorage(QString folder, FileAccess files, QObject* parent = nullptr);
  ~BatwaraProjectStorage() override;  // waits for the writes under way

  // <documents>/batwara_projects
  static QString defaultFolder();
  QString folder() const { return _folder; }
  // "<folder>/<id>.json"; empty for an id that may not become part of a path.
  QString filePath(const QString& id) const;
  // Whether a file name has the project form "<digits>.json".
  static bool isProjectFileName(const QString& fileName);

  // Milliseconds since the epoch, for the save stamp (tests).
  void setClock(std::function<qint64()> nowMs) { _now = std::move(nowMs); }

  // Every readable project, newest first. A file that cannot be read, is not JSON, breaks the
  // reading rules or holds an id other than its name is skipped and reported, never hiding the
  // others.
  QCoro::Task<LoadResult> loadAll();
  // Stamps `updatedAt` (at once, in the record) and writes the project's file; resolves once the
  // file holds it. A project whose id is not valid or that holds a number JSON cannot write is
  // refused without touching the disk.
  QCoro::Task<Outcome> save(std::shared_ptr<BatwaraProject> project);
  // The same write without waiting for it (the way out of an editor); a failure is announced with
  // writeFailed().
  void saveBehind(std::shared_ptr<BatwaraProject> project);
  // Deletes the project's file; a missing file is no error. Ends a pending deletion of the id.
  QCoro::Task<Outcome> remove(QString id);

  void markPendingDeletion(const QString& id) { _pendingDeletions.insert(id); }
  // Announced, so every list that left the project out can show it again.
  void cancelPendingDeletion(const QString& id) {
    if (_pendingDeletions.remove(id)) emit pendingDeletionCancelled(id);
  }
  bool isPendingDeletion(const QString& id) const { return _pendingDeletions.contains(id); }

  // Resolves once every operation started before it has finished.
  QCoro::Task<> flush();

signals:
  void writeFailed(const QString& error);
  void pendingDeletionCancelled(const QString& id);

private:
  // Stamps and encodes on this thread, then queues the write; nullopt with `refusal` when refused.
  std::optional<QFuture<Outcome>> queueSave(const std::shared_ptr<BatwaraProject>& project, QString* refusal);
  template <class T>
  QFuture<T> runOnWorker(std::function<T()> job);
  template <class T>
  static QCoro::Task<T> await(const QFuture<T>& future);
  template <class T>
  QCoro::Task<T> onWorker(std::function<T()> job);

  QString _folder;
  FileAccess _files;
  std::function<qint64()> _now;
  QSet<QString> _pendingDeletions;
  std::unique_ptr<QThreadPool> _worker;
};

}  // namespace zemlora
