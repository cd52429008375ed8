/*
 * Carries out the replacement with POSIX calls, each step running only if the one before it
 * succeeded. Until the rename the target is untouched, and a failure after the temporary exists
 * removes it again. Errors travel through errno to one helper that words them, so errno is saved
 * around the cleanup calls.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace zemlora::platform {

namespace {

bool fail(QString* error, const QString& what) {
  if (error) *error = what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
  return false;
}

bool writeAll(int fd, const char* data, qsizetype size) {
  // One write may take only part of the data: with 10 bytes to go and 6 accepted, the next round
  // starts 6 further on with 4 left. An interrupted call wrote nothing and is simply repeated.
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error, int mode) {
  const QFileInfo info(path);
  const QString folder = info.absolutePath();
  if (!QDir().mkpath(folder)) return fail(error, QStringLiteral("Cannot create %1").arg(folder));

  const QByteArray target = QFile::encodeName(info.absoluteFilePath());
  QByteArray temporary = target + ".tmp-XXXXXX";
  const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return fail(error, QStringLiteral("Cannot write beside %1").arg(path));
  const bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 && writeAll(fd, data.constData(), data.size()) &&
                       ::fsync(fd) == 0;
  // Closing and unlinking may set errno themselves, and the message must name the step that
  // failed.
  const int savedErrno = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temporary.constData());
    errno = savedErrno;
    return fail(error, QStringLiteral("Cannot write %1").arg(path));
  }
  if (::rename(temporary.constData(), target.constData()) != 0) {
    const int renameErrno = errno;
    ::unlink(temporary.constData());
    errno = renameErrno;
    return fail(error, QStringLiteral("Cannot replace %1").arg(path));
  }
  // The rename itself must survive a power cut.
  const int dirFd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace zemlora::platform
