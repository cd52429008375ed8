#pragma once

#include "quarn/file_system.h"

namespace zemlora::quarn {

// The real file system on Windows: positioned reads and writes on handles that others may read,
// write and rename over, FlushFileBuffers, a LockFileEx lock, renames that replace and write through.
class Win32FileSystem : public FileSystem {
public:
  std::unique_ptr<FileHandle> open(const QString& path, OpenMode mode) override;
  QByteArray readAll(const QString& path) override;
  bool exists(const QString& path) override;
  void rename(const QString& from, const QString& to) override;
  void remove(const QString& path) override;
  void makeFolders(const QString& path) override;
  QStringList fileNames(const QString& folder) override;
  void syncFolder(const QString& path) override;
};

}  // namespace zemlora::quarn
