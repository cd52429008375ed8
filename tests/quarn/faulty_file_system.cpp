/*
 * Forwards file operations to the platform's file system, but first asks shouldFail whether the
 * call is to be broken, and throws QuarnError if so. Handles from open keep a reference to the
 * file system that made them and ask the same question, so one set of armed faults, counters and
 * the predicate governs all open files. The file system must therefore outlive its handles.
 * exists, isAt and setPath pass through without being counted or failed.
 */
#include "faulty_file_system.h"

#include "quarn/quarn_error.h"

namespace zemlora::quarn::test {

namespace {

[[noreturn]] void injected(const QString& what) { throw QuarnError("Injected failure: " + what); }

class FaultyHandle : public FileHandle {
public:
  FaultyHandle(FaultyFileSystem& fs, std::unique_ptr<FileHandle> real, QString path)
      : _fs(fs), _real(std::move(real)), _path(std::move(path)) {}

  void writeAt(const void* data, std::size_t n, std::int64_t offset) override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Write, _path)) {
      // The part is really written before the throw, leaving a torn write in the file: with n = 10
      // and 4 partial bytes, the first 4 land at offset. With more partial bytes than n, the whole
      // write lands and still reports failure.
      const std::size_t part = std::min(n, _fs.partialWriteBytes());
      if (part > 0) _real->writeAt(data, part, offset);
      injected("write " + _path);
    }
    // Compares the end of the write with the current length: in a 100-byte file, 10 bytes at 90
    // pass and 10 at 91 fail with nothing written. Asking _real for the size keeps this out of the
    // Size count.
    if (_fs.diskFull() && offset + static_cast<std::int64_t>(n) > _real->size()) {
      _fs.countFailure();
      throw QuarnError(QString("Writing %1 failed: No space left on device").arg(_path));
    }
    _real->writeAt(data, n, offset);
  }
  std::size_t readAt(void* data, std::size_t n, std::int64_t offset) override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Read, _path)) injected("read " + _path);
    return _real->readAt(data, n, offset);
  }
  void truncate(std::int64_t length) override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Truncate, _path)) injected("truncate " + _path);
    _real->truncate(length);
  }
  void sync() override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Sync, _path)) injected("sync " + _path);
    _real->sync();
  }
  std::int64_t size() override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Size, _path)) injected("size " + _path);
    return _real->size();
  }
  bool tryLock() override {
    if (_fs.shouldFail(FaultyFileSystem::Op::Lock, _path)) injected("lock " + _path);
    return _real->tryLock();
  }
  bool isAt(const QString& path) override { return _real->isAt(path); }
  void setPath(const QString& path) override {
    _path = path;
    _real->setPath(path);
  }

private:
  FaultyFileSystem& _fs;
  std::unique_ptr<FileHandle> _real;
  QString _path;
};

}  // namespace

void FaultyFileSystem::failOn(Op op, int skip, QString pathPart) {
  const int i = static_cast<int>(op);
  _armed[i] = true;
  _skip[i] = skip;
  _pathPart[i] = std::move(pathPart);
}

void FaultyFileSystem::clearFaults() {
  // Disk-full mode and the call and failure counters stay as they are.
  for (int i = 0; i < static_cast<int>(Op::Count); ++i) _armed[i] = false;
  _predicate = nullptr;
  _partialBytes = 0;
}

bool FaultyFileSystem::shouldFail(Op op, const QString& path) {
  const int i = static_cast<int>(op);
  ++_calls[i];
  bool fail = false;
  if (_armed[i] && (_pathPart[i].isEmpty() || path.contains(_pathPart[i]))) {
    if (_skip[i] == 0) {
      // Disarmed as it fires, so one failOn breaks one call; with skip = 2, two matching calls
      // pass and the third fails.
      _armed[i] = false;
      fail = true;
    } else {
      --_skip[i];
    }
  }
  // Not asked when the armed fault has just fired, so a predicate that records calls misses that
  // one.
  if (!fail && _predicate && _predicate(op, path)) fail = true;
  if (fail) ++_failures;
  return fail;
}

std::unique_ptr<FileHandle> FaultyFileSystem::open(const QString& path, OpenMode mode) {
  if (shouldFail(Op::Open, path)) injected("open " + path);
  return std::make_unique<FaultyHandle>(*this, _real.open(path, mode), path);
}

QByteArray FaultyFileSystem::readAll(const QString& path) {
  if (shouldFail(Op::Read, path)) injected("read " + path);
  return _real.readAll(path);
}

void FaultyFileSystem::rename(const QString& from, const QString& to) {
  if (shouldFail(Op::Rename, from)) injected("rename " + from);
  _real.rename(from, to);
}

void FaultyFileSystem::remove(const QString& path) {
  if (shouldFail(Op::Remove, path)) injected("remove " + path);
  _real.remove(path);
}

void FaultyFileSystem::makeFolders(const QString& path) {
  if (shouldFail(Op::MakeFolders, path)) injected("mkdir " + path);
  _real.makeFolders(path);
}

QStringList FaultyFileSystem::fileNames(const QString& folder) {
  if (shouldFail(Op::List, folder)) injected("list " + folder);
  return _real.fileNames(folder);
}

void FaultyFileSystem::syncFolder(const QString& path) {
  if (shouldFail(Op::SyncFolder, path)) injected("sync folder " + path);
  _real.syncFolder(path);
}

}  // namespace zemlora::quarn::test
