#pragma once

#include <QFile>

namespace zemlora::test {

// The process's resident memory in bytes (Linux), or 0 when it cannot be read.
inline qint64 residentBytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
  return 0;
}

}  // namespace zemlora::test
