#pragma once

#include "quarn/file_system.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>

namespace zemlora::quarn {

class StorageBackendVm;

// Turns a box name into its files in the home folder.
class BackendManager {
public:
  static constexpr QChar kDelimiter = u'/';

  explicit BackendManager(std::shared_ptr<FileSystem> fs) : _fs(std::move(fs)) {}
  static std::unique_ptr<BackendManager> select(std::shared_ptr<FileSystem> fs);

  // Names are lower-case letters, digits, "_" and "-" (1 to 128), so a box's files stay in its folder.
  static bool isValidBoxName(const QString& lowerCasedName);

  // Makes the folder if needed and returns the backend of the box; the files are locked and read
  // by the backend's initialize.
  QCoro::Task<std::unique_ptr<StorageBackendVm>> open(QString name, QString path);

  // Settles what an interrupted compaction left and returns the data file's path. Call it only
  // while holding the box's lock.
  static QString findQuarnFileAndCleanUp(FileSystem& fs, const QString& name, const QString& path);

  FileSystem& fileSystem() { return *_fs; }

private:
  std::shared_ptr<FileSystem> _fs;
};

}  // namespace zemlora::quarn
