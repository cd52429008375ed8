#pragma once

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorosignal.h>

namespace zemlora {

// Runs `work` (a copy of it) on the thread pool and resumes with its result on this thread, so the
// UI thread never waits for it. Callers pass a named lambda: GCC 12 destroys a temporary lambda
// argument of a coroutine twice.
template <typename F>
auto inBackground(const F& work) -> QCoro::Task<decltype(work())> {
  QFutureWatcher<decltype(work())> watcher;
  watcher.setFuture(QtConcurrent::run(work));
  if (!watcher.isFinished()) co_await qCoro(&watcher, &QFutureWatcherBase::finished);
  co_return watcher.result();
}

}  // namespace zemlora
