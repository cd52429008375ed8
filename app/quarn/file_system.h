#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zemlora::quarn {

// An open file. Every failure throws QuarnError with the path and the system's reason.
class FileHandle {
public:
  virtual ~FileHandle() = default;
  // Writes all n bytes at the offset (a short write is a failure).
  virtual void writeAt(const void* data, std::size_t n, std::int64_t offset) = 0;
  // Reads up to n bytes at the offset; returns how many (0 at the end).
  virtual std::size_t readAt(void* data, std::size_t n, std::int64_t offset) = 0;
  virtual void truncate(std::int64_t length) = 0;
  virtual void sync() = 0;
  virtual std::int64_t size() = 0;
  // An exclusive lock on the whole file, without waiting; false when another holder has it.
  virtual bool tryLock() = 0;
  // Whether the path still names this very file (a lock file may be replaced while we wait).
  virtual bool isAt(const QString& path) = 0;
  // The file was renamed to `path`: later failures name it there.
  virtual void setPath(const QString& path) = 0;
};

// The file system as the box store needs it; tests put a fault-injecting one in its place.
// Files it creates are private to the user (mode 0600): boxes hold the user's chats.
class FileSystem {
public:
  enum class OpenMode { ReadWrite, ReadWriteCreate, ReadWriteCreateEmpty };

  virtual ~FileSystem() = default;
  virtual std::unique_ptr<FileHandle> open(const QString& path, OpenMode mode) = 0;
  virtual QByteArray readAll(const QString& path) = 0;
  virtual bool exists(const QString& path) = 0;
  // Replaces `to` atomically.
  virtual void rename(const QString& from, const QString& to) = 0;
  virtual void remove(const QString& path) = 0;
  virtual void makeFolders(const QString& path) = 0;
  // The names of the entries of a folder (without "." and "..").
  virtual QStringList fileNames(const QString& folder) = 0;
  // Makes renames and new files in the folder durable.
  virtual void syncFolder(const QString& path) = 0;
};

}  // namespace zemlora::quarn
