#pragma once

#include "quarn/box.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <exception>
#include <optional>
#include <vector>

namespace zemlora::quarn::test {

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

// Runs the event loop until the box has no file work queued and every event is delivered.
inline void drain(BoxImpl& box) {
  QDeadlineTimer deadline(10000);
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
  } while (!box.backend().isIdle() && !deadline.hasExpired());
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

inline QByteArray fileBytes(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

inline void writeFileBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly | QIODevice::Truncate);
  f.write(bytes);
}

// Records a box's events.
struct EventLog {
  std::vector<BoxEvent> events;
  ChangeNotifier::Subscription sub;
  explicit EventLog(BoxImpl& box) : sub(box.watch([this](const BoxEvent& e) { events.push_back(e); })) {}
};

}  // namespace zemlora::quarn::test
