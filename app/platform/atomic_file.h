#pragma once

#include <QByteArray>
#include <QString>

namespace zemlora::platform {

// Replaces `path` with `data` so that a crash at any moment leaves either the old or the new file:
// written to a private temporary beside it, synced, renamed over, and the folder synced.
// The file gets `mode` (owner read/write by default). Creates missing folders.
bool writeFileAtomically(const QString& path, const QByteArray& data, QString* error = nullptr, int mode = 0600);

}  // namespace zemlora::platform
