#pragma once

#include "quarn/binary_writer_impl.h"
#include "quarn/completion.h"
#include "quarn/file_system.h"
#include "quarn/frame.h"
#include "quarn/read_write_sync.h"

#include <QObject>
#include <QString>
#include <QBasicTimer>

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <functional>
#include <memory>
#include <vector>

namespace zemlora::quarn {

class Keystore;
class TypeRegistryImpl;

// The file side of one open box: its lock, its data file, appends, clear, compaction and close.
// Writes issued in one turn of the event loop reach the file together in one positioned write.
class StorageBackendVm {
public:
  StorageBackendVm(std::shared_ptr<FileSystem> fs, QString folder, QString name);
  ~StorageBackendVm();

  QString path() const { return _dataPath; }
  QString lockPath() const { return _lockPath; }
  QString compactionPath() const { return _copyPath; }

  // Locks the box (failing at once if another holder has the lock), settles an interrupted
  // compaction, loads every frame into the keystore and cuts a damaged tail, keeping its bytes
  // in a side file first. When the side file cannot be written (a full disk), the box opens
  // anyway and the tail stays in the data file; the next write or compaction keeps it first.
  QCoro::Task<void> initialize(TypeRegistryImpl& registry, Keystore& keystore);

  // A write is encoded into this turn's group (frames receive their lengths) and then enqueued;
  // the whole group reaches the file in one positioned write on the next turn, and the frames
  // receive their offsets. `encode` returns a mark for `dropEncodedFrom` (a write that changed
  // nothing); `enqueue` returns the group's completion.
  std::size_t encode(const FramePtr* frames, std::size_t count);
  void dropEncodedFrom(std::size_t mark);
  CompletionPtr enqueue(const FramePtr* frames, std::size_t count);

  // `settle` learns of each flushed group (how many writes, and the failure if it failed) before
  // anything else happens; `after` runs once a group succeeded, before its waiters resume, if
  // `wanted` (when given) says it has work to do.
  using SettleWrites = std::function<void(std::size_t, const std::exception_ptr&)>;
  using AfterWrites = std::function<QCoro::Task<void>()>;
  void setWriteListener(SettleWrites settle, AfterWrites after, std::function<bool()> wanted = {});
  // Rewrites the data file with the committed live frames. `onDone` runs as soon as the new
  // file is in place, before any later file work.
  QCoro::Task<void> compact(std::function<void()> onDone = {});
  // `afterTruncate` runs as soon as the file is empty, before any later file work.
  QCoro::Task<void> clear(std::function<void()> afterTruncate = {});
  // After everything queued before: closes the files and deletes the lock file (if ours).
  QCoro::Task<void> close();
  // At teardown: waits (on the event loop, bounded) for queued file work, then closes.
  void closeNow();

  std::int64_t writeOffset() const { return _writeOffset; }
  // Whether a damaged tail still waits in the data file to be kept aside.
  bool holdsDamagedTail() const { return _damagedFrom >= 0; }
  // Copies of damaged tails kept per box; older ones are deleted.
  static constexpr int kKeptDamagedCopies = 3;
  bool compactionScheduled() const { return _compactionScheduled; }
  bool isIdle() const { return _sync.idle(); }

private:
  struct Group {
    explicit Group(const TypeRegistryImpl& r) : writer(r) {}
    BinaryWriterImpl writer;
    std::vector<FramePtr> frames;  // in encoding order
    std::size_t writes = 0;
    CompletionPtr done = makeCompletion();
    std::exception_ptr error;
    bool open = true;
  };

  void acquireLock();
  void releaseFiles();
  void keepDamagedTail(QByteArrayView tail);
  void keepPendingDamagedTail();
  void pruneDamagedCopies();
  Group& openGroup();
  QCoro::Task<void> runGroup(std::shared_ptr<Group> group);
  QCoro::Task<void> flushGroup(Group* group);
  QCoro::Task<void> compactInternal(std::function<void()> onDone);

  std::shared_ptr<FileSystem> _fs;
  QString _folder, _name, _dataPath, _copyPath, _lockPath;
  std::unique_ptr<FileHandle> _data;
  std::unique_ptr<FileHandle> _lock;
  std::int64_t _writeOffset = 0;
  bool _tailDirty = false;  // a failed write may have left bytes past the write offset
  // Where a damaged tail starts that could not be kept aside yet (-1: none). It stays in the data
  // file until it is kept: nothing is written over it or cut before then.
  std::int64_t _damagedFrom = -1;
  TypeRegistryImpl* _registry = nullptr;
  Keystore* _keystore = nullptr;
  ReadWriteSync _sync;
  std::shared_ptr<Group> _openGroup;
  bool _compactionScheduled = false;
  SettleWrites _settle;
  AfterWrites _after;
  std::function<bool()> _afterWanted;

public:
  // Resumes coroutines on the next turn of the event loop with a zero timer, not a posted event:
  // posting wakes the loop through a pipe (a write and a read per turn), a due timer needs no
  // system call. The timer keeps running while writes come turn after turn (so it is not set up
  // anew each turn) and stops on the first turn with nothing waiting.
  class Turns : public QObject {
  public:
    void wait(std::coroutine_handle<> h);

  protected:
    void timerEvent(QTimerEvent* event) override;

  private:
    QBasicTimer _timer;
    std::vector<std::coroutine_handle<>> _waiting;
  };

private:
  Turns _turns;
};

}  // namespace zemlora::quarn
