#include "platform/user_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace zemlora::platform::UserFolders {

QString documents() { return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation); }

QString downloads() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

bool ensure(const QString& path, QString* error) {
  const auto fail = [error](const QString& why) {
    if (error) *error = why;
    return false;
  };
  if (path.isEmpty()) return fail(QStringLiteral("This computer has no folder for it"));
  const QFileInfo info(path);
  if (info.exists() && !info.isDir()) return fail(QStringLiteral("%1 is a file, not a folder").arg(path));
  if (!QDir().mkpath(path)) return fail(QStringLiteral("Cannot create the folder %1").arg(path));
  return true;
}

}  // namespace zemlora::platform::UserFolders
