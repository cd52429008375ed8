/*
 * Opens a box by name: checks the name, makes the folder and hands back a storage backend that
 * shares the manager's file system. Settling the box's two files is a separate static step, and
 * the path it returns always names the data file, whichever of the two was found.
 */
#include "quarn/backend_manager.h"

#include "quarn/quarn_error.h"
#include "quarn/storage_backend_vm.h"

#include <QDebug>

namespace zemlora::quarn {

std::unique_ptr<BackendManager> BackendManager::select(std::shared_ptr<FileSystem> fs) {
  return std::make_unique<BackendManager>(std::move(fs));
}

bool BackendManager::isValidBoxName(const QString& name) {
  if (name.isEmpty() || name.size() > 128) return false;
  for (QChar c : name) {
    const char16_t u = c.unicode();
    if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_' || u == '-')) return false;
  }
  return true;
}

QCoro::Task<std::unique_ptr<StorageBackendVm>> BackendManager::open(QString name, QString path) {
  if (path.isEmpty()) throw QuarnError("You need to initialize Quarn or provide a path to store the box.");
  if (!isValidBoxName(name))
    throw QuarnError(QString("Invalid box name \"%1\": use 1 to 128 lower-case letters, digits, \"_\" or \"-\".").arg(name));
  // One trailing delimiter goes, since the file paths add their own; a lone "/" stays as the root.
  if (path.size() > 1 && path.endsWith(kDelimiter)) path.chop(1);
  _fs->makeFolders(path);
  co_return std::make_unique<StorageBackendVm>(_fs, path, name);
}

QString BackendManager::findQuarnFileAndCleanUp(FileSystem& fs, const QString& name, const QString& path) {
  const QString data = path + kDelimiter + name + ".quarn";
  const QString copy = path + kDelimiter + name + ".quarnc";
  if (fs.exists(data)) {
    if (fs.exists(copy)) fs.remove(copy);  // an unfinished compaction
    return data;
  }
  if (fs.exists(copy)) {
    // The compaction had finished writing but had not yet replaced the data file.
    qInfo().noquote() << "Restoring compacted file.";
    fs.rename(copy, data);
    // The sync follows the rename so that the new name itself reaches the disk.
    fs.syncFolder(path);
    return data;
  }
  // With neither file present, the box starts from a newly created data file.
  fs.open(data, FileSystem::OpenMode::ReadWriteCreate);
  return data;
}

}  // namespace zemlora::quarn
