#pragma once

#include <exception>
#include <optional>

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

// Runs a task to completion on a nested event loop and returns its value or throws its failure.
// (QCoro::waitFor alone never returns when the task fails.)
template <typename T>
T runTask(QCoro::Task<T> task) {
  std::exception_ptr error;
  std::optional<T> value;
  QCoro::waitFor([](QCoro::Task<T> t, std::exception_ptr& e, std::optional<T>& v) -> QCoro::Task<void> {
    try {
      v = co_await std::move(t);
    } catch (...) {
      e = std::current_exception();
    }
  }(std::move(task), error, value));
  if (error) std::rethrow_exception(error);
  return std::move(*value);
}

inline void runTask(QCoro::Task<void> task) {
  std::exception_ptr error;
  QCoro::waitFor([](QCoro::Task<void> t, std::exception_ptr& e) -> QCoro::Task<void> {
    try {
      co_await std::move(t);
    } catch (...) {
      e = std::current_exception();
    }
  }(std::move(task), error));
  if (error) std::rethrow_exception(error);
}

}  // namespace zemlora::test
