#pragma once

#include "quarn/file_system.h"
#ifdef _WIN32
#include "quarn/win32_file_system.h"
#else
#include "quarn/posix_file_system.h"
#endif

#include <QString>

#include <functional>
#include <memory>

namespace zemlora::quarn::test {

#ifdef _WIN32
using PlatformFileSystem = Win32FileSystem;
#else
using PlatformFileSystem = PosixFileSystem;
#endif

// The platform's file system with failures on demand: each operation kind can be made to fail on its
// n-th next call, or whenever a predicate says so; a failing write can first write some bytes.
class FaultyFileSystem : public FileSystem {
public:
  enum class Op { Open, Write, Read, Truncate, Sync, Size, Lock, Rename, Remove, MakeFolders, SyncFolder, List, Count };

  // Fails the (skip + 1)-th next call of the kind (whose path contains `pathPart`, if given).
  void failOn(Op op, int skip = 0, QString pathPart = {});
  // A failing write first writes this many bytes of what it was given.
  void setPartialWriteBytes(std::size_t n) { _partialBytes = n; }
  // A full disk: a write that would make a file longer fails with ENOSPC's message (creating
  // empty files, overwriting and cutting still work, as on a real full disk).
  void setDiskFull(bool full) { _diskFull = full; }
  bool diskFull() const { return _diskFull; }
  // Called before every operation; returning true fails it.
  void setPredicate(std::function<bool(Op, const QString&)> p) { _predicate = std::move(p); }
  void clearFaults();
  int calls(Op op) const { return _calls[static_cast<int>(op)]; }
  int failures() const { return _failures; }
  void countFailure() { ++_failures; }

  bool shouldFail(Op op, const QString& path);
  std::size_t partialWriteBytes() const { return _partialBytes; }
  PlatformFileSystem& real() { return _real; }

  std::unique_ptr<FileHandle> open(const QString& path, OpenMode mode) override;
  QByteArray readAll(const QString& path) override;
  bool exists(const QString& path) override { return _real.exists(path); }
  void rename(const QString& from, const QString& to) override;
  void remove(const QString& path) override;
  void makeFolders(const QString& path) override;
  void syncFolder(const QString& path) override;
  QStringList fileNames(const QString& folder) override;

private:
  PlatformFileSystem _real;
  int _skip[static_cast<int>(Op::Count)] = {};
  bool _armed[static_cast<int>(Op::Count)] = {};
  QString _pathPart[static_cast<int>(Op::Count)];
  int _calls[static_cast<int>(Op::Count)] = {};
  int _failures = 0;
  std::size_t _partialBytes = 0;
  bool _diskFull = false;
  std::function<bool(Op, const QString&)> _predicate;
};

}  // namespace zemlora::quarn::test
