#pragma once

#include <QString>

namespace zemlora::platform::UserFolders {

// The user's documents and downloads folders as the desktop names them; empty when the system has
// none (no home folder).
QString documents();
QString downloads();

// Makes `path` with any missing parents. On failure says why in `error`.
bool ensure(const QString& path, QString* error = nullptr);

}  // namespace zemlora::platform::UserFolders
