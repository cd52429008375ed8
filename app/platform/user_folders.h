#pragma once

#include <QString>

namespace zemlora::platform::UserFolders {

// The user's documents and downloads folders as the desktop names them; empty when the system has
// none (no home folder).
QString documents();
QString downloads();
// Where the program keeps its own files for this user: the roaming application-data folder on
// Windows (it follows the user between machines), the XDG data folder elsewhere.
QString applicationData();

// Makes `path` with any missing parents. On failure says why in `error`.
bool ensure(const QString& path, QString* error = nullptr);

}  // namespace zemlora::platform::UserFolders
