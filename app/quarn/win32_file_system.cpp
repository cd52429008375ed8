/*
 * Gives the box store its files through Win32 calls. Win32FileSystem opens a path and wraps the
 * raw handle in a Win32FileHandle, which does positioned I/O on it and closes it when destroyed.
 * Failures go through fail, which throws a QuarnError naming the action, the path and the system's
 * reason. Outcomes a caller may expect, such as a lock held elsewhere, the end of a file or a file
 * already gone on removal, come back as ordinary results instead.
 */
#include "quarn/win32_file_system.h"

#include "quarn/quarn_error.h"

#include <QDir>

#include <windows.h>

#include <limits>

namespace zemlora::quarn {

namespace {

// FormatMessageW allocates the text itself, hence the LocalFree. Trimming drops the line break
// that system messages end with, and a code without a text becomes "system error N".
QString systemMessage(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  QString message = length ? QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed()
                           : QStringLiteral("system error %1").arg(error);
  if (text) LocalFree(text);
  return message;
}

// The default argument is evaluated at the call, before building the message can overwrite the
// thread's last error. Callers that do other work in between save the code and pass it in.
[[noreturn]] void fail(const char* what, const QString& path, DWORD error = GetLastError()) {
  throw QuarnError(QString("%1 %2 failed: %3").arg(what, path, systemMessage(error)));
}

std::wstring native(const QString& path) { return QDir::toNativeSeparators(path).toStdWString(); }

// Splits a 64-bit offset into the two 32-bit halves Win32 wants: 5 GiB is 0x140000000, so
// OffsetHigh is 1 and Offset is 0x40000000.
OVERLAPPED at(std::int64_t offset) {
  OVERLAPPED position{};
  position.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFFu);
  position.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
  return position;
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// Writes and reads go in pieces a DWORD can count.
constexpr std::size_t kMaxPiece = 1u << 30;

// Volume serial number and file index together identify a file whatever path it was opened by.
struct FileId {
  DWORD volume = 0;
  DWORD high = 0;
  DWORD low = 0;
  bool operator==(const FileId&) const = default;
};

bool fileId(HANDLE handle, FileId* id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) return false;
  *id = FileId{info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

class Win32FileHandle : public FileHandle {
public:
  // Takes ownership of the handle, which must be valid.
  Win32FileHandle(HANDLE handle, QString path) : _handle(handle), _path(std::move(path)) {}
  ~Win32FileHandle() override { CloseHandle(_handle); }

  void writeAt(const void* data, std::size_t n, std::int64_t offset) override {
    const auto* p = static_cast<const char*>(data);
    // A write may be cut short, so pointer, count and offset advance by what was really written.
    // 2.5 GiB goes out as pieces of 1, 1 and 0.5 GiB.
    while (n > 0) {
      const DWORD piece = static_cast<DWORD>(std::min(n, kMaxPiece));
      OVERLAPPED position = at(offset);
      DWORD written = 0;
      if (!WriteFile(_handle, p, piece, &written, &position)) fail("Writing", _path);
      // A success that wrote nothing would otherwise repeat this loop forever.
      if (written == 0) fail("Writing", _path, ERROR_WRITE_FAULT);
      p += written;
      n -= written;
      offset += written;
    }
  }

  std::size_t readAt(void* data, std::size_t n, std::int64_t offset) override {
    auto* p = static_cast<char*>(data);
    std::size_t done = 0;
    while (done < n) {
      const DWORD piece = static_cast<DWORD>(std::min(n - done, kMaxPiece));
      OVERLAPPED position = at(offset + static_cast<std::int64_t>(done));
      DWORD got = 0;
      if (!ReadFile(_handle, p + done, piece, &got, &position)) {
        // Reaching the end is not an error: the bytes read so far are returned, so callers must
        // check the count.
        if (GetLastError() == ERROR_HANDLE_EOF) break;
        fail("Reading", _path);
      }
      if (got == 0) break;
      done += got;
    }
    return done;
  }

  void truncate(std::int64_t length) override {
    // Sets the end of the file directly, without moving a file pointer.
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = length;
    if (!SetFileInformationByHandle(_handle, FileEndOfFileInfo, &end, sizeof(end))) fail("Truncating", _path);
  }

  void sync() override {
    if (!FlushFileBuffers(_handle)) fail("Syncing", _path);
  }

  std::int64_t size() override {
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(_handle, &size)) fail("Reading the size of", _path);
    return size.QuadPart;
  }

  bool tryLock() override {
    // The range starts at 0 and has the largest length, so it still covers the file after it
    // grows. The lock lasts until the handle is closed.
    OVERLAPPED whole{};
    if (LockFileEx(_handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD, MAXDWORD, &whole))
      return true;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) return false;
    fail("Locking", _path, error);
  }

  bool isAt(const QString& path) override {
    // Another file may have been renamed over the path, so identities are compared, not names. The
    // second handle asks for no read or write access, just enough to query the file.
    FileId mine;
    if (!fileId(_handle, &mine)) return false;
    HANDLE there = CreateFileW(native(path).c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (there == INVALID_HANDLE_VALUE) return false;
    FileId theirs;
    const bool same = fileId(there, &theirs) && theirs == mine;
    CloseHandle(there);
    return same;
  }

  // Changes the name used in error messages; the handle stays on the same file.
  void setPath(const QString& path) override { _path = path; }

private:
  HANDLE _handle;
  QString _path;
};

}  // namespace

std::unique_ptr<FileHandle> Win32FileSystem::open(const QString& path, OpenMode mode) {
  const DWORD disposition = mode == OpenMode::ReadWrite         ? OPEN_EXISTING
                            : mode == OpenMode::ReadWriteCreate ? OPEN_ALWAYS
                                                                : CREATE_ALWAYS;
  // Not inherited by child processes; shared so that a compaction can rename over an open box.
  HANDLE handle = CreateFileW(native(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, disposition,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) fail("Opening", path);
  return std::make_unique<Win32FileHandle>(handle, path);
}

QByteArray Win32FileSystem::readAll(const QString& path) {
  auto h = open(path, OpenMode::ReadWrite);
  // The size is a snapshot: if the file shrinks before the read, the array is cut to what was
  // read.
  const auto size = h->size();
  QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
  const auto n = h->readAt(bytes.data(), static_cast<std::size_t>(size), 0);
  bytes.truncate(static_cast<qsizetype>(n));
  return bytes;
}

bool Win32FileSystem::exists(const QString& path) {
  return GetFileAttributesW(native(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Win32FileSystem::rename(const QString& from, const QString& to) {
  // Write-through: the rename is on disk when this returns, as a folder sync gives elsewhere.
  if (!MoveFileExW(native(from).c_str(), native(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    fail("Renaming", from);
}

void Win32FileSystem::remove(const QString& path) {
  if (DeleteFileW(native(path).c_str())) return;
  const DWORD error = GetLastError();
  if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) fail("Deleting", path, error);
}

void Win32FileSystem::makeFolders(const QString& path) {
  const QString full = QDir::toNativeSeparators(path);
  // Creates the folders from the top down. For C:\a\b the prefixes are C:, which is skipped, then
  // C:\a and C:\a\b.
  for (qsizetype i = 1; i <= full.size(); ++i) {
    if (i != full.size() && full[i] != QLatin1Char('\\')) continue;
    const QString part = full.left(i);
    if (part.endsWith(QLatin1Char(':'))) continue;  // a drive, not a folder
    if (!CreateDirectoryW(part.toStdWString().c_str(), nullptr)) {
      const DWORD error = GetLastError();
      // An existing parent may answer with "access denied" instead of "already exists", so both
      // pass here and the check after the loop decides.
      if (error != ERROR_ALREADY_EXISTS && error != ERROR_ACCESS_DENIED) fail("Creating the folder", path, error);
    }
  }
  // "Already exists" is also the answer when a plain file has the name, so the result must prove
  // to be a folder.
  const DWORD attributes = GetFileAttributesW(native(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
    fail("Creating the folder", path, ERROR_DIRECTORY);
}

QStringList Win32FileSystem::fileNames(const QString& folder) {
  WIN32_FIND_DATAW entry{};
  HANDLE find = FindFirstFileW((native(folder) + L"\\*").c_str(), &entry);
  if (find == INVALID_HANDLE_VALUE) fail("Listing the folder", folder);
  QStringList names;
  do {
    const QString name = QString::fromWCharArray(entry.cFileName);
    if (name != QLatin1String(".") && name != QLatin1String("..")) names << name;
  } while (FindNextFileW(find, &entry));
  // Read before FindClose, which may change the last error. Running out of entries is the normal
  // end.
  const DWORD error = GetLastError();
  FindClose(find);
  if (error != ERROR_NO_MORE_FILES) fail("Listing the folder", folder, error);
  return names;
}

void Win32FileSystem::syncFolder(const QString&) {
  // Windows keeps no folder to sync: renames write through (above), and a new file's entry is on
  // disk once its own data has been flushed.
}

}  // namespace zemlora::quarn
