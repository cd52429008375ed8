/*
 * Runs each folder listing, read, write and deletion of saved projects as a job on a pool of one
 * thread and hands the result back through a future. runOnWorker() queues a job, await() suspends
 * a coroutine until the future is finished, and onWorker() joins the two. Jobs work on captured
 * copies of the folder, path, bytes and file functions, while the set of pending deletions is used
 * outside them. Code that goes on after a wait reaches the store through a QPointer, since the
 * store may have been destroyed meanwhile.
 */
#include "core/partition/batwara_project_storage.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>

#include <qcoro/qcorosignal.h>

#include "platform/atomic_file.h"

namespace zemlora {

namespace {

// Turns this thread's current errno into text, so call it before another system call can change
// errno.
QString systemError() { return QString::fromLocal8Bit(std::strerror(errno)); }

// Appends to `names` and leaves it untouched when the folder is missing, which counts as success.
// The order is whatever the directory yields; loadAll() sorts it.
bool listFolder(const QString& folder, QStringList* names, QString* error) {
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (!dir) {
    if (errno == ENOENT) return true;  // nothing saved yet
    if (error) *error = QStringLiteral("Cannot list %1: %2").arg(QDir::toNativeSeparators(folder), systemError());
    return false;
  }
#ifdef _WIN32
  // No descriptor-relative stat on Windows: each entry by its full path.
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info;
    const QByteArray full = QFile::encodeName(folder + QLatin1Char('/') + QFile::decodeName(entry->d_name));
    if (::stat(full.constData(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    names->append(QFile::decodeName(entry->d_name));
  }
#else
  // The descriptor belongs to `dir` and is closed by closedir(), so it must not be closed
  // separately.
  const int fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info;
    // Flag 0 follows symbolic links, so a link to a regular file is listed. Folders, "." and ".."
    // fail the type test, and an entry that vanished since readdir() fails the stat; both are
    // passed over.
    if (::fstatat(fd, entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
    names->append(QFile::decodeName(entry->d_name));
  }
#endif
  ::closedir(dir);
  return true;
}

// Succeeds only when the end of the file is reached within `maxBytes`; otherwise `error` is set
// and no bytes are returned.
BatwaraProjectStorage::ReadResult readFile(const QString& path, qint64 maxBytes) {
  BatwaraProjectStorage::ReadResult result;
  // Non-blocking open: a pipe under a project's name must not hold the worker.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    result.error = systemError();
    return result;
  }
  struct stat info;
  // Checked on the open descriptor rather than the path, so the file tested is the one read below
  // even if the name is replaced meanwhile.
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    result.error = QStringLiteral("not a regular file");
  } else if (info.st_size > maxBytes) {
    result.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
  } else {
    char buffer[64 * 1024];
    for (;;) {
      const ssize_t n = ::read(fd, buffer, sizeof buffer);
      if (n == 0) {
        result.ok = true;
        break;
      }
      if (n < 0) {
        // A signal interrupted the read before any data came; that is no failure, so it is tried
        // again.
        if (errno == EINTR) continue;
        result.error = systemError();
        break;
      }
      result.bytes.append(buffer, n);
      // The file can grow after fstat(), so the limit is enforced on what was really read. With a
      // limit of 100, exactly 100 bytes pass both tests and 101 fail.
      if (result.bytes.size() > maxBytes) {
        result.error = QStringLiteral("larger than %1 bytes").arg(maxBytes);
        break;
      }
    }
  }
  ::close(fd);
  // A read that broke off halfway must not pass on part of a file.
  if (!result.ok) result.bytes.clear();
  return result;
}

bool removeFile(const QString& path, QString* error) {
  if (::unlink(QFile::encodeName(path).constData()) != 0) {
    // The wanted state already holds, so deleting twice succeeds both times.
    if (errno == ENOENT) return true;
    if (error) *error = QStringLiteral("Cannot delete %1: %2").arg(QDir::toNativeSeparators(path), systemError());
    return false;
  }
  // The deletion itself must survive a power cut, or the project comes back.
  const QString folder = QFileInfo(path).absolutePath();
  // The file's name is an entry of its folder, so it is the folder that is synced. The file is
  // already unlinked here, and a folder that cannot be opened does not change the result.
  const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

// What the worker hands back from one load. Projects are plain values here; loadAll() makes the
// shared records after the wait, back in the coroutine.
struct Listing {
  QList<BatwaraProject> projects;
  QList<BatwaraProjectStorage::Skipped> skipped;
  QString error;
};

}  // namespace

BatwaraProjectStorage::FileAccess BatwaraProjectStorage::FileAccess::disk() {
  return {listFolder, readFile,
          [](const QString& path, const QByteArray& data, QString* error) {
            return platform::writeFileAtomically(path, data, error);
          },
          removeFile};
}

BatwaraProjectStorage::BatwaraProjectStorage(QString folder, QObject* parent)
    : BatwaraProjectStorage(std::move(folder), FileAccess::disk(), parent) {}

BatwaraProjectStorage::BatwaraProjectStorage(QString folder, FileAccess files, QObject* parent)
    : QObject(parent),
      _folder(std::move(folder)),
      _files(std::move(files)),
      _now([] { return QDateTime::currentMSecsSinceEpoch(); }),
      _worker(std::make_unique<QThreadPool>()) {
  // One thread: operations land in the order they were asked for.
  _worker->setMaxThreadCount(1);
  // A negative timeout keeps the thread alive between jobs instead of ending it when idle.
  _worker->setExpiryTimeout(-1);
}

// Waits for queued jobs as well as the running one, so a save queued just before closing still
// reaches its write.
BatwaraProjectStorage::~BatwaraProjectStorage() { _worker->waitForDone(); }

QString BatwaraProjectStorage::defaultFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QLatin1Char('/') +
         QLatin1String(kFolderName);
}

// The id is checked before it becomes part of a path. Callers must treat an empty result as a
// refusal, as queueSave() and remove() do.
QString BatwaraProjectStorage::filePath(const QString& id) const {
  if (!BatwaraProject::isValidId(id)) return {};
  return _folder + QLatin1Char('/') + id + QStringLiteral(".json");
}

bool BatwaraProjectStorage::isProjectFileName(const QString& fileName) {
  // The suffix test comes first, so there are at least five characters to chop: "12.json" leaves
  // "12" for the id check. It is case-sensitive, so "12.JSON" is no project file.
  return fileName.endsWith(QLatin1String(".json")) && BatwaraProject::isValidId(fileName.chopped(5));
}

template <class T>
QFuture<T> BatwaraProjectStorage::runOnWorker(std::function<T()> job) {
  // A QPromise can be moved but not copied; sharing it keeps the job copyable and the promise
  // alive until the worker has finished it.
  auto promise = std::make_shared<QPromise<T>>();
  QFuture<T> future = promise->future();
  promise->start();
  _worker->start([promise, job = std::move(job)] {
    promise->addResult(job());
    promise->finish();
  });
  return future;
}

// Takes the future by reference and reads it again after the wait, so the caller must keep it
// alive until this task ends.
template <class T>
QCoro::Task<T> BatwaraProjectStorage::await(const QFuture<T>& future) {
  if (!future.isFinished()) {
    QFutureWatcher<T> watcher;
    watcher.setFuture(future);
    // The watcher reports on this thread's loop, so the finish cannot slip past before the wait.
    if (!future.isFinished()) co_await qCoro(&watcher, &QFutureWatcher<T>::finished);
  }
  co_return future.result();
}

template <class T>
QCoro::Task<T> BatwaraProjectStorage::onWorker(std::function<T()> job) {
  // Named rather than passed as a temporary, because await() holds a reference to it across the
  // suspension.
  const QFuture<T> future = runOnWorker(std::move(job));
  const T result = co_await await(future);
  co_return result;
}

QCoro::Task<BatwaraProjectStorage::LoadResult> BatwaraProjectStorage::loadAll() {
  QPointer<BatwaraProjectStorage> self(this);
  // Built before the wait: GCC 12 destroys a lambda made inside a co_await expression twice.
  std::function<Listing()> job = [folder = _folder, files = _files] {
    Listing out;
    QStringList names;
    // With the folder unreadable, only `error` is filled; both lists stay empty.
    if (!files.list(folder, &names, &out.error)) return out;
    // Gives a repeatable order by text, so "10.json" comes before "9.json". The stable sort below
    // keeps it among projects with equal `updatedAt`.
    names.sort();
    for (const QString& name : names) {
      if (!isProjectFileName(name)) continue;
      const ReadResult read = files.read(folder + QLatin1Char('/') + name, kMaxFileBytes);
      if (!read.ok) {
        out.skipped.append({name, QStringLiteral("cannot be read: ") + read.error});
        continue;
      }
      QString error;
      std::optional<BatwaraProject> project = BatwaraProject::decode(read.bytes, &error);
      if (!project) {
        out.skipped.append({name, error});
        continue;
      }
      // Saving and deleting go by the id, so a file must be the one its id names.
      if (project->id + QStringLiteral(".json") != name) {
        out.skipped.append({name, QStringLiteral("holds the project \"%1\", not the one its name says").arg(project->id)});
        continue;
      }
      out.projects.append(std::move(*project));
    }
    return out;
  };
  const Listing listing = co_await onWorker(std::move(job));

  LoadResult result;
  result.skipped = listing.skipped;
  result.error = listing.error;
  for (const BatwaraProject& project : listing.projects) {
    // Asked after the wait, so a deletion marked while the worker was reading is left out too.
    if (self && self->isPendingDeletion(project.id)) continue;
    result.projects.append(std::make_shared<BatwaraProject>(project));
  }
  // Newest first: stamps 200, 300, 200 become 300, 200, 200, the two equal ones still in file name
  // order.
  std::stable_sort(result.projects.begin(), result.projects.end(),
                   [](const auto& a, const auto& b) { return a->updatedAt > b->updatedAt; });
  for (const Skipped& skipped : result.skipped)
    qWarning("Partition project %s was skipped: %s", qPrintable(skipped.fileName), qPrintable(skipped.reason));
  co_return result;
}

// Checks, stamps and encodes before anything is queued, so a refusal leaves no job behind. Saves
// of the same record are written in call order, each with the content it had at its call.
std::optional<QFuture<BatwaraProjectStorage::Outcome>> BatwaraProjectStorage::queueSave(
    const std::shared_ptr<BatwaraProject>& project, QString* refusal) {
  if (!project) {
    *refusal = QStringLiteral("no project to save");
    return std::nullopt;
  }
  const QString path = filePath(project->id);
  if (path.isEmpty()) {
    *refusal = QStringLiteral("the project id \"%1\" is not valid").arg(project->id);
    return std::nullopt;
  }
  // Kept so that a refused save leaves the record as it was: a stamp of 100 moved to 250 goes back
  // to 100 if encoding fails. A write that fails later on the worker does not restore it.
  const qint64 before = project->updatedAt;
  project->updatedAt = _now();
  // Encoded here: the record may change again before the worker gets to it.
  const std::optional<QByteArray> bytes = project->encode(refusal);
  if (!bytes) {
    project->updatedAt = before;
    return std::nullopt;
  }
  QPointer<BatwaraProjectStorage> self(this);
  return runOnWorker<Outcome>([self, path, data = *bytes, write = _files.write] {
    Outcome outcome;
    outcome.ok = write(path, data, &outcome.error);
    if (!outcome.ok) {
      qWarning("%s", qPrintable(outcome.error));
      // Queued to the store's thread; dropped there if the store has gone.
      if (self) QMetaObject::invokeMethod(self.data(), [self, error = outcome.error] {
          // Tested again because the store can be destroyed between queuing and delivery.
          if (self) emit self->writeFailed(error);
        }, Qt::QueuedConnection);
    }
    // A failed write is reported twice: through this result to whoever awaits save(), and through
    // writeFailed() to listeners.
    return outcome;
  });
}

QCoro::Task<BatwaraProjectStorage::Outcome> BatwaraProjectStorage::save(std::shared_ptr<BatwaraProject> project) {
  QString refusal;
  std::optional<QFuture<Outcome>> queued = queueSave(project, &refusal);
  // A refusal is returned without a wait and without writeFailed(), unlike in saveBehind().
  if (!queued) co_return Outcome{false, refusal};
  const QFuture<Outcome> future = *queued;
  const Outcome outcome = co_await await(future);
  co_return outcome;
}

// Drops the future, since the queued job itself announces a failed write. Only a refusal, which
// never becomes a job, has to be announced here.
void BatwaraProjectStorage::saveBehind(std::shared_ptr<BatwaraProject> project) {
  QString refusal;
  if (!queueSave(project, &refusal)) {
    qWarning("A partition project was not saved: %s", qPrintable(refusal));
    emit writeFailed(refusal);
  }
}

// `id` is taken by value because it is used after the wait, when a caller's string could be gone.
QCoro::Task<BatwaraProjectStorage::Outcome> BatwaraProjectStorage::remove(QString id) {
  const QString path = filePath(id);
  if (path.isEmpty()) co_return Outcome{false, QStringLiteral("the project id \"%1\" is not valid").arg(id)};
  QPointer<BatwaraProjectStorage> self(this);
  std::function<Outcome()> job = [path, remove = _files.remove] {
    Outcome out;
    out.ok = remove(path, &out.error);
    return out;
  };
  // The pending mark stays set during the wait, so a load finishing meanwhile still leaves the
  // project out.
  const Outcome outcome = co_await onWorker(std::move(job));
  // Gone: the deletion is simply over. Still there: lists may show the project again.
  if (self && outcome.ok)
    self->_pendingDeletions.remove(id);
  else if (self)
    self->cancelPendingDeletion(id);
  co_return outcome;
}

// Queues an empty job behind everything asked for so far; with one thread, its end means all
// earlier jobs have ended. Jobs queued later are not waited for.
QCoro::Task<> BatwaraProjectStorage::flush() {
  std::function<bool()> job = [] { return true; };
  co_await onWorker(std::move(job));
}

}  // namespace zemlora
