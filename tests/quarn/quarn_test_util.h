#pragma once

#include "quarn/box.h"
#include "temp_home.h"

#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <exception>
#include <optional>
#include <vector>

namespace zemlora::quarn::test {

using zemlora::test::runTask;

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
