/*
 * Replaces a file through Win32 calls: make a temporary in the target's folder, write and flush
 * it, close it, then move it over the target. A failure after the temporary exists deletes it and
 * leaves the target as it was. The system error code is saved before any cleanup call.
 */
#include "platform/atomic_file.h"

#include <QDir>
#include <QFileInfo>

#include <windows.h>

namespace zemlora::platform {

namespace {

// The default code is the last error at the moment of the call, so a caller that cleans up first
// has to pass the code it saved.
bool fail(QString* error, const QString& what, DWORD code = GetLastError()) {
  if (error) {
    wchar_t* text = nullptr;
    // The system allocates the text, hence the LocalFree below; trimming drops the line break that
    // system messages end with.
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                   nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    *error = what + QStringLiteral(": ") +
             (text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("system error %1").arg(code));
    if (text) LocalFree(text);
  }
  return false;
}

}  // namespace

// The mode is for POSIX systems: here the file takes the access rights of the per-user folder it is in.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error, int /*mode*/) {
  const QFileInfo info(path);
  const QString folder = info.absolutePath();
  if (!QDir().mkpath(folder)) return fail(error, QStringLiteral("Cannot create %1").arg(folder));
  const std::wstring target = QDir::toNativeSeparators(info.absoluteFilePath()).toStdWString();

  // A new temporary beside the target, never an existing file.
  std::wstring temporary;
  HANDLE file = INVALID_HANDLE_VALUE;
  // Only a name already taken leads to another attempt; any other error ends the loop at once,
  // since a new name would not help.
  for (unsigned attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    temporary = target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(GetTickCount64()) + L"-" + std::to_wstring(attempt);
    file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
      return fail(error, QStringLiteral("Cannot write beside %1").arg(path));
  }
  if (file == INVALID_HANDLE_VALUE) return fail(error, QStringLiteral("Cannot write beside %1").arg(path));

  bool written = true;
  const char* p = data.constData();
  qsizetype left = data.size();
  while (written && left > 0) {
    DWORD n = 0;
    // WriteFile counts in a DWORD, so a round is capped at 1 << 30 bytes: 2.5 GiB goes out as 1, 1
    // and 0.5 GiB. A success that wrote nothing counts as a failure, or the loop would never end.
    written = WriteFile(file, p, static_cast<DWORD>(std::min<qsizetype>(left, 1 << 30)), &n, nullptr) && n > 0;
    p += n;
    left -= n;
  }
  written = written && FlushFileBuffers(file);
  // Read before CloseHandle, which can change it. The handle shares nothing, so it must be closed
  // before the file can be deleted or moved.
  const DWORD writeError = GetLastError();
  CloseHandle(file);
  if (!written) {
    DeleteFileW(temporary.c_str());
    return fail(error, QStringLiteral("Cannot write %1").arg(path), writeError);
  }
  // Write-through: the replacement is on disk when this returns.
  if (!MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD renameError = GetLastError();
    DeleteFileW(temporary.c_str());
    return fail(error, QStringLiteral("Cannot replace %1").arg(path), renameError);
  }
  return true;
}

}  // namespace zemlora::platform
