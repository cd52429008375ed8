#pragma once

#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

namespace zemlora::test {

// A private temporary folder that also becomes $HOME and the XDG folders for the test's lifetime,
// so nothing a test writes can reach the developer's real files.
class TempHome {
public:
  TempHome();
  ~TempHome();
  QString path() const { return _dir.path(); }
  QString file(const QString& name) const { return _dir.filePath(name); }

private:
  QTemporaryDir _dir;
  QByteArray _oldHome, _oldData, _oldConfig;
};

// Runs a task to completion on the current thread's event loop and returns its value.
template <typename T>
T runTask(QCoro::Task<T> task) {
  return QCoro::waitFor(std::move(task));
}
inline void runTask(QCoro::Task<> task) { QCoro::waitFor(std::move(task)); }

}  // namespace zemlora::test
