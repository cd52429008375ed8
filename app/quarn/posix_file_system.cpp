/*
 * Carries out the box store's file work with POSIX calls, blocking the calling thread until each
 * call returns. Opening a path gives a handle that owns one descriptor; reads and writes name
 * their own offset, so they share no file position. Failures of the file work are thrown as
 * QuarnError with the system's reason, while a lock held elsewhere, a short read and a file
 * already gone at removal are ordinary results.
 */
#include "quarn/posix_file_system.h"

#include "quarn/quarn_error.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemlora::quarn {

namespace {

// The error number comes in as an argument, so library calls made while building the message
// cannot change it.
[[noreturn]] void fail(const char* what, const QString& path, int err) {
  throw QuarnError(QString("%1 %2 failed: %3").arg(what, path, QString::fromLocal8Bit(std::strerror(err))));
}

QByteArray native(const QString& path) { return QFile::encodeName(path); }

class PosixFileHandle : public FileHandle {
public:
  PosixFileHandle(int fd, QString path) : _fd(fd), _path(std::move(path)) {}
  // Closing also drops a lock taken by tryLock(), since flock ties it to this open file.
  ~PosixFileHandle() override { ::close(_fd); }

  void writeAt(const void* data, std::size_t n, std::int64_t offset) override {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
      const ssize_t w = ::pwrite(_fd, p, n, offset);
      if (w < 0) {
        if (errno == EINTR) continue;
        fail("Writing", _path, errno);
      }
      // A zero return sets no errno and makes no progress; without this the loop could spin
      // forever.
      if (w == 0) fail("Writing", _path, EIO);
      p += w;
      n -= static_cast<std::size_t>(w);
      offset += w;
    }
  }

  // Returns fewer than n bytes only at the end of the file: asking for 10 at offset 95 of a
  // 100-byte file reads 5, then 0, and returns 5.
  std::size_t readAt(void* data, std::size_t n, std::int64_t offset) override {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < n) {
      const ssize_t r = ::pread(_fd, p + done, n - done, offset + static_cast<std::int64_t>(done));
      if (r < 0) {
        if (errno == EINTR) continue;
        fail("Reading", _path, errno);
      }
      if (r == 0) break;
      done += static_cast<std::size_t>(r);
    }
    return done;
  }

  void truncate(std::int64_t length) override {
    while (::ftruncate(_fd, length) != 0) {
      if (errno != EINTR) fail("Truncating", _path, errno);
    }
  }

  void sync() override {
    if (::fsync(_fd) != 0) fail("Syncing", _path, errno);
  }

  std::int64_t size() override {
    struct stat st {};
    if (::fstat(_fd, &st) != 0) fail("Reading the size of", _path, errno);
    return st.st_size;
  }

  bool tryLock() override {
    while (::flock(_fd, LOCK_EX | LOCK_NB) != 0) {
      // Another open of the same file holds the lock, even one in this process; LOCK_NB makes that
      // an answer instead of a wait.
      if (errno == EWOULDBLOCK) return false;
      if (errno != EINTR) fail("Locking", _path, errno);
    }
    return true;
  }

  // Compares device and inode, so a file deleted and recreated under the same name counts as
  // different.
  bool isAt(const QString& path) override {
    struct stat mine {}, there {};
    if (::fstat(_fd, &mine) != 0) return false;
    if (::stat(native(path).constData(), &there) != 0) return false;
    return mine.st_dev == there.st_dev && mine.st_ino == there.st_ino;
  }

  // Changes only the name used in error messages; the descriptor stays on the same file after a
  // rename.
  void setPath(const QString& path) override { _path = path; }

private:
  int _fd;
  QString _path;
};

}  // namespace

std::unique_ptr<FileHandle> PosixFileSystem::open(const QString& path, OpenMode mode) {
  // O_CLOEXEC keeps the descriptor out of programs started later, which would otherwise hold the
  // lock on after this handle closes.
  int flags = O_RDWR | O_CLOEXEC;
  if (mode != OpenMode::ReadWrite) flags |= O_CREAT;
  if (mode == OpenMode::ReadWriteCreateEmpty) flags |= O_TRUNC;
  int fd;
  do {
    fd = ::open(native(path).constData(), flags, 0600);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) fail("Opening", path, errno);
  return std::make_unique<PosixFileHandle>(fd, path);
}

QByteArray PosixFileSystem::readAll(const QString& path) {
  auto h = open(path, OpenMode::ReadWrite);
  const auto size = h->size();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  const auto n = h->readAt(bytes.data(), static_cast<std::size_t>(size), 0);
  // The file may have shrunk since its size was taken; the uninitialized rest is cut off.
  bytes.truncate(static_cast<qsizetype>(n));
  return bytes;
}

bool PosixFileSystem::exists(const QString& path) {
  struct stat st {};
  return ::stat(native(path).constData(), &st) == 0;
}

void PosixFileSystem::rename(const QString& from, const QString& to) {
  if (::rename(native(from).constData(), native(to).constData()) != 0) fail("Renaming", from, errno);
}

void PosixFileSystem::remove(const QString& path) {
  if (::unlink(native(path).constData()) != 0 && errno != ENOENT) fail("Deleting", path, errno);
}

void PosixFileSystem::makeFolders(const QString& path) {
  QByteArray p = native(path);
  // Creates each parent in turn, starting at 1 to skip a leading slash: "/a/b" makes "/a" at i = 2
  // and "/a/b" at i = 4.
  for (qsizetype i = 1; i <= p.size(); ++i) {
    if (i == p.size() || p[i] == '/') {
      const QByteArray part = p.left(i);
      if (::mkdir(part.constData(), 0755) != 0 && errno != EEXIST) fail("Creating the folder", path, errno);
    }
  }
  struct stat st {};
  // EEXIST is also given for a plain file of that name, so the end result must be checked.
  if (::stat(p.constData(), &st) != 0 || !S_ISDIR(st.st_mode)) fail("Creating the folder", path, ENOTDIR);
}

QStringList PosixFileSystem::fileNames(const QString& folder) {
  DIR* d = ::opendir(native(folder).constData());
  if (!d) fail("Listing the folder", folder, errno);
  QStringList names;
  errno = 0;
  while (const dirent* e = ::readdir(d)) {
    const QByteArray name(e->d_name);
    if (name != "." && name != "..") names << QFile::decodeName(name);
    // readdir returns null both at the end and on failure; only an errno cleared before each call
    // tells them apart.
    errno = 0;
  }
  const int err = errno;
  ::closedir(d);
  if (err != 0) fail("Listing the folder", folder, err);
  return names;
}

void PosixFileSystem::syncFolder(const QString& path) {
  const int fd = ::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("Opening the folder", path, errno);
  const int rc = ::fsync(fd);
  // Saved first, because close may overwrite errno.
  const int err = errno;
  ::close(fd);
  if (rc != 0) fail("Syncing the folder", path, err);
}

}  // namespace zemlora::quarn
