#include "quarn/storage_backend_vm.h"

#include "quarn/backend_manager.h"
#include "quarn/buffered_file_reader.h"
#include "quarn/buffered_file_writer.h"
#include "quarn/bulk_memory.h"
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/quarn_error.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QTimerEvent>
#include <QVarLengthArray>

#include <algorithm>

namespace zemlora::quarn {

namespace {

struct NextTurn {
  StorageBackendVm::Turns* turns;
  bool await_ready() const noexcept { return QCoreApplication::instance() == nullptr; }
  void await_suspend(std::coroutine_handle<> h) { turns->wait(h); }
  void await_resume() const noexcept {}
};

}  // namespace

StorageBackendVm::StorageBackendVm(std::shared_ptr<FileSystem> fs, QString folder, QString name)
    : _fs(std::move(fs)),
      _folder(std::move(folder)),
      _name(std::move(name)),
      _dataPath(_folder + BackendManager::kDelimiter + _name + ".quarn"),
      _copyPath(_folder + BackendManager::kDelimiter + _name + ".quarnc"),
      _lockPath(_folder + BackendManager::kDelimiter + _name + ".lock") {}

void StorageBackendVm::Turns::wait(std::coroutine_handle<> h) {
  _waiting.push_back(h);
  if (!_timer.isActive()) _timer.start(0, this);
}

void StorageBackendVm::Turns::timerEvent(QTimerEvent* event) {
  if (event->timerId() != _timer.timerId()) return;
  if (_waiting.empty()) {
    _timer.stop();
    return;
  }
  // Copied out (a resumed coroutine may wait for the next turn again); the list keeps its room.
  const QVarLengthArray<std::coroutine_handle<>, 4> due(_waiting.begin(), _waiting.end());
  _waiting.clear();
  for (auto h : due) h.resume();
}

StorageBackendVm::~StorageBackendVm() { releaseFiles(); }


void StorageBackendVm::acquireLock() {
  // The lock file may be deleted by its holder between our open and our lock; then we hold a lock
  // on a file nobody else can see, so look again.
  for (int attempt = 0; attempt < 5; ++attempt) {
    auto handle = _fs->open(_lockPath, FileSystem::OpenMode::ReadWriteCreate);
    if (!handle->tryLock())
      throw QuarnError(QString("The box \"%1\" is already open in another running program (lock file %2).")
                           .arg(_name, _lockPath));
    if (handle->isAt(_lockPath)) {
      _lock = std::move(handle);
      return;
    }
  }
  throw QuarnError(QString("Could not lock the box \"%1\" (lock file %2 keeps changing).").arg(_name, _lockPath));
}

void StorageBackendVm::releaseFiles() {
  _data.reset();
  if (_lock) {
    // Deleted while still locked, so nobody can take the file we are about to let go of.
    try {
      _fs->remove(_lockPath);
    } catch (const std::exception&) {
    }
    _lock.reset();
  }
}

void StorageBackendVm::keepDamagedTail(QByteArrayView tail) {
  const QString stem = _folder + BackendManager::kDelimiter + _name + ".quarn.";
  qint64 ms = QDateTime::currentMSecsSinceEpoch();
  while (_fs->exists(stem + QString::number(ms) + ".damaged")) ++ms;  // never replace an earlier copy
  const QString side = stem + QString::number(ms) + ".damaged";
  try {
    auto out = _fs->open(side, FileSystem::OpenMode::ReadWriteCreateEmpty);
    out->writeAt(tail.constData(), static_cast<std::size_t>(tail.size()), 0);
    out->sync();
    _fs->syncFolder(_folder);
  } catch (...) {
    // No empty or partial copy stays behind; the tail is still in the data file.
    try {
      _fs->remove(side);
    } catch (const std::exception&) {
    }
    throw;
  }
  try {
    pruneDamagedCopies();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Could not delete older damaged-tail copies of box" << _name << ":" << e.what();
  }
}

void StorageBackendVm::pruneDamagedCopies() {
  // "<name>.quarn.<ms>.damaged"; the newest few are enough to find out what went wrong.
  const QString prefix = _name + ".quarn.";
  std::vector<std::pair<qint64, QString>> copies;
  for (const QString& f : _fs->fileNames(_folder)) {
    if (f.size() <= prefix.size() + 8 || !f.startsWith(prefix) || !f.endsWith(".damaged")) continue;
    bool ok = false;
    const qint64 ms = QStringView(f).sliced(prefix.size(), f.size() - prefix.size() - 8).toLongLong(&ok);
    if (ok) copies.emplace_back(ms, f);
  }
  if (copies.size() <= static_cast<std::size_t>(kKeptDamagedCopies)) return;
  std::sort(copies.begin(), copies.end());
  for (std::size_t i = 0; i + kKeptDamagedCopies < copies.size(); ++i)
    _fs->remove(_folder + BackendManager::kDelimiter + copies[i].second);
}

void StorageBackendVm::keepPendingDamagedTail() {
  if (_damagedFrom < 0) return;
  const std::int64_t size = _data->size();
  if (size > _damagedFrom) {
    QByteArray tail(static_cast<qsizetype>(size - _damagedFrom), Qt::Uninitialized);
    tail.truncate(static_cast<qsizetype>(_data->readAt(tail.data(), static_cast<std::size_t>(tail.size()), _damagedFrom)));
    try {
      keepDamagedTail(tail);
    } catch (const std::exception& e) {
      throw QuarnError(QString("The damaged end of box \"%1\" could not be kept aside, so nothing is written over it "
                               "yet: %2").arg(_name, QString::fromUtf8(e.what())));
    }
    _data->truncate(_damagedFrom);
  }
  _damagedFrom = -1;
  qInfo().noquote() << "Kept the damaged end of box" << _name << "aside.";
}

QCoro::Task<void> StorageBackendVm::initialize(TypeRegistryImpl& registry, Keystore& keystore) {
  _registry = &registry;
  _keystore = &keystore;
  acquireLock();
  const QString dataPath = BackendManager::findQuarnFileAndCleanUp(*_fs, _name, _folder);
  _data = _fs->open(dataPath, FileSystem::OpenMode::ReadWrite);
  const std::int64_t size = _data->size();
  auto file = std::make_shared<FileBytes>(static_cast<std::size_t>(size));
  file->setSize(_data->readAt(file->data(), static_cast<std::size_t>(size), 0));
  const std::int64_t bad = FrameHelper::framesFromFile(file, keystore, registry);
  if (bad >= 0) {
    qInfo().noquote() << "Recovering corrupted box.";
    _writeOffset = bad;
    try {
      keepDamagedTail(file->view().sliced(bad));
    } catch (const std::exception& e) {
      // A full disk must not keep the program from starting: open with the tail left in place.
      qWarning().noquote() << "The damaged end of box" << _name << "stays in its file until it can be kept aside:"
                           << e.what();
      _damagedFrom = bad;
    }
    if (_damagedFrom < 0) _data->truncate(bad);
  } else {
    _writeOffset = file->size();
  }
  co_return;
}

void StorageBackendVm::setWriteListener(SettleWrites settle, AfterWrites after, std::function<bool()> wanted) {
  _settle = std::move(settle);
  _after = std::move(after);
  _afterWanted = std::move(wanted);
}

StorageBackendVm::Group& StorageBackendVm::openGroup() {
  if (!_registry) throw QuarnError("Box has already been closed.");
  if (!_openGroup || !_openGroup->open) {
    _openGroup = std::make_shared<Group>(*_registry);
    runGroup(_openGroup);  // detached: it finishes on its own and completes the group
  }
  return *_openGroup;
}

std::size_t StorageBackendVm::encode(const FramePtr* frames, std::size_t count) {
  Group& group = openGroup();
  const std::size_t begin = group.writer.size();
  try {
    for (std::size_t i = 0; i < count; ++i) frames[i]->length = group.writer.writeFrame(*frames[i]);
  } catch (...) {
    group.writer.truncate(begin);  // nothing of this write reaches the file
    throw;
  }
  return begin;
}

void StorageBackendVm::dropEncodedFrom(std::size_t mark) { openGroup().writer.truncate(mark); }

CompletionPtr StorageBackendVm::enqueue(const FramePtr* frames, std::size_t count) {
  Group& group = openGroup();
  group.frames.insert(group.frames.end(), frames, frames + count);
  ++group.writes;
  return group.done;
}

QCoro::Task<void> StorageBackendVm::runGroup(std::shared_ptr<Group> group) {
  try {
    // The group lives as long as this coroutine; a small job is held without a heap block.
    ReadWriteSync::Job job = [this, g = group.get()]() { return flushGroup(g); };
    auto task = _sync.syncWrite(std::move(job));
    co_await std::move(task);
  } catch (...) {
    if (!group->error) group->error = std::current_exception();
  }
  if (!group->error && group->writes > 0 && _after && (!_afterWanted || _afterWanted())) co_await _after();
  group->done->complete(group->error);
}

QCoro::Task<void> StorageBackendVm::flushGroup(Group* group) {
  co_await NextTurn{&_turns};  // let the writes of this turn join the group
  group->open = false;
  if (_openGroup.get() == group) _openGroup.reset();
  if (group->writes == 0) co_return;

  std::exception_ptr error;
  try {
    if (!_data) throw QuarnError("Box has already been closed.");
    keepPendingDamagedTail();
    if (_tailDirty) {
      _data->truncate(_writeOffset);
      _tailDirty = false;
    }
    const QByteArrayView bytes = group->writer.toBytes();
    _data->writeAt(bytes.data(), static_cast<std::size_t>(bytes.size()), _writeOffset);
  } catch (...) {
    error = std::current_exception();
    // Never leave half a group for later frames to be written behind (nothing was written if a
    // damaged tail still waits to be kept aside, and that tail must not be cut).
    try {
      if (_data && _damagedFrom < 0) _data->truncate(_writeOffset);
    } catch (...) {
      _tailDirty = true;
    }
  }
  if (!error) {
    std::int64_t at = _writeOffset;
    for (auto& f : group->frames) {
      f->offset = at;
      at += f->length;
    }
    _writeOffset = at;
  }
  group->error = error;
  group->frames.clear();
  // Memory settles before any later file work: undone writes send their compensating events.
  if (_settle) _settle(group->writes, error);
}

QCoro::Task<void> StorageBackendVm::clear(std::function<void()> afterTruncate) {
  _openGroup.reset();  // later writes go after the clear
  ReadWriteSync::Job job = [this, afterTruncate]() -> QCoro::Task<void> {
    if (!_data) throw QuarnError("Box has already been closed.");
    _data->truncate(0);
    _writeOffset = 0;
    _tailDirty = false;
    _damagedFrom = -1;  // cleared on purpose, with everything else
    if (afterTruncate) afterTruncate();
    co_return;
  };
  auto task = _sync.syncReadWrite(std::move(job));
  co_await std::move(task);
}

QCoro::Task<void> StorageBackendVm::compact(std::function<void()> onDone) {
  if (_compactionScheduled) co_return;
  _compactionScheduled = true;
  _openGroup.reset();
  ReadWriteSync::Job job = [this, onDone]() { return compactInternal(onDone); };
  auto task = _sync.syncReadWrite(std::move(job));
  co_await std::move(task);
}

QCoro::Task<void> StorageBackendVm::compactInternal(std::function<void()> onDone) {
  if (!_data || !_keystore) throw QuarnError("Box has already been closed.");
  keepPendingDamagedTail();  // the new file would not hold it
  // The file's state: frames that pending writes replaced in memory are still the file's truth.
  std::vector<FramePtr> frames = _keystore->committedFrames();
  std::sort(frames.begin(), frames.end(), [](const FramePtr& a, const FramePtr& b) { return a->offset < b->offset; });

  std::unique_ptr<FileHandle> copy = _fs->open(_copyPath, FileSystem::OpenMode::ReadWriteCreateEmpty);
  {
    BufferedFileReader reader(*_data);
    BufferedFileWriter writer(*copy);
    const auto eof = [] { return QuarnError("Could not compact box: Unexpected EOF."); };
    for (const auto& f : frames) {
      if (f->offset < 0) continue;
      if (reader.position() != f->offset) {
        const std::int64_t s = f->offset - reader.position();
        if (s < 0) throw QuarnError("Could not compact box: frames overlap.");
        if (reader.remainingInBuffer() < static_cast<std::size_t>(s) &&
            reader.loadBytes(static_cast<std::size_t>(s)) < static_cast<std::size_t>(s))
          throw eof();
        reader.skip(static_cast<std::size_t>(s));
      }
      const auto len = static_cast<std::size_t>(f->length);
      if (reader.remainingInBuffer() < len && reader.loadBytes(len) < len) throw eof();
      writer.write(reader.viewBytes(len));
    }
    writer.flush();
  }
  // The copy must be on disk before it replaces the data file, and the rename after it, or a
  // power cut could leave an empty box.
  copy->sync();
  // Windows cannot replace a file that is still open: let the old data file go first, and take it
  // back if the replacement fails, so the box goes on as it was.
  _data.reset();
  try {
    _fs->rename(_copyPath, _dataPath);
  } catch (...) {
    _data = _fs->open(_dataPath, FileSystem::OpenMode::ReadWrite);
    throw;
  }
  // The open copy is now the data file.
  copy->setPath(_dataPath);
  _data = std::move(copy);
  _writeOffset = _data->size();
  _tailDirty = false;
  std::int64_t running = 0;
  for (const auto& f : frames) {
    if (f->offset < 0) continue;
    f->offset = running;
    running += f->length;
  }
  _compactionScheduled = false;
  if (onDone) onDone();
  _fs->syncFolder(_folder);
  co_return;
}

QCoro::Task<void> StorageBackendVm::close() {
  _openGroup.reset();
  ReadWriteSync::Job job = [this]() -> QCoro::Task<void> {
    releaseFiles();
    co_return;
  };
  auto task = _sync.syncReadWrite(std::move(job));
  co_await std::move(task);
  _registry = nullptr;
  _keystore = nullptr;
}

void StorageBackendVm::closeNow() {
  // Writes already issued reach the file before the box goes away.
  QDeadlineTimer deadline(10000);
  while (!_sync.idle() && QCoreApplication::instance() && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  releaseFiles();
  _registry = nullptr;
  _keystore = nullptr;
}

}  // namespace zemlora::quarn
