/*
 * Checks on which thread a coroutine continues after `co_await`, by comparing thread pointers
 * inside the coroutine while `runTask` drives it to its result. Code after either awaitable may
 * rely on being back on the thread it started from.
 */
#include "core/async/in_background.h"
#include "core/async/pause.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include "temp_home.h"

namespace zemlora {
namespace {

using test::runTask;

TEST(Pause, ResumesOnThisThreadAfterItsWaitAndAtOnceWithoutOne) {
  const auto paused = [](std::chrono::milliseconds wait) -> QCoro::Task<qint64> {
    QElapsedTimer clock;
    clock.start();
    co_await Pause(wait);
    EXPECT_EQ(QThread::currentThread(), QCoreApplication::instance()->thread());
    co_return clock.elapsed();
  };
  // The lower bound leaves 5 ms for a timer that fires slightly early. A negative wait behaves
  // like zero.
  EXPECT_GE(runTask(paused(std::chrono::milliseconds(60))), 55);
  EXPECT_LT(runTask(paused(std::chrono::milliseconds(0))), 50);
  EXPECT_LT(runTask(paused(std::chrono::milliseconds(-5))), 50);
}

TEST(InBackground, RunsTheWorkOnAnotherThreadAndResumesHereWithItsResult) {
  const auto task = []() -> QCoro::Task<bool> {
    // Taken before the await, so both later comparisons refer to the starting thread.
    QThread* const here = QThread::currentThread();
    const auto work = [here] { return QThread::currentThread() != here; };
    const bool elsewhere = co_await inBackground(work);
    EXPECT_EQ(QThread::currentThread(), here);
    co_return elsewhere;
  };
  EXPECT_TRUE(runTask(task()));
}

}  // namespace
}  // namespace zemlora
