/*
 * Finds the user's standard folders and creates a folder on request. applicationData gives an
 * empty path when Windows reports no folder, and ensure turns an empty path into an error text.
 */
#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>
#endif

namespace zemlora::platform::UserFolders {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

QString applicationData() {
#ifdef Q_OS_WIN
  // Qt's generic data location is the local, not the roaming, folder on Windows.
  wchar_t* path = nullptr;
  QString folder;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_CREATE, nullptr, &path)))
    folder = QDir::fromNativeSeparators(QString::fromWCharArray(path));
  // Needed after a failed call as well as a successful one; freeing a null pointer does nothing.
  CoTaskMemFree(path);
  return folder;
#else
  return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
#endif
}

bool ensure(const QString& path, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (path.isEmpty()) return fail(QStringLiteral("This computer has no folder for it"));
  const QFileInfo info(path);
  // Tested before mkpath, which would also fail here but could not tell the user why. A folder
  // that already exists passes both steps.
  if (info.exists() && !info.isDir()) return fail(QStringLiteral("%1 is a file, not a folder").arg(path));
  if (!QDir().mkpath(path)) return fail(QStringLiteral("Cannot create the folder %1").arg(path));
  return true;
}

}  // namespace zemlora::platform::UserFolders
