#include "quarn/read_write_sync.h"

namespace zemlora::quarn {

namespace {

// Runs the job and then marks its place in the queue done, whether the job failed or not.
QCoro::Task<void> runThenComplete(ReadWriteSync::Job job, CompletionPtr mine) {
  std::exception_ptr error;
  try {
    auto task = job();
    co_await std::move(task);
  } catch (...) {
    error = std::current_exception();
  }
  mine->complete();
  if (error) std::rethrow_exception(error);
}

}  // namespace

QCoro::Task<void> ReadWriteSync::syncWrite(Job job) {
  auto previous = _writeTask;
  auto mine = makeCompletion();
  _writeTask = mine;
  co_await previous->settled();
  auto run = runThenComplete(std::move(job), std::move(mine));
  co_await std::move(run);
}

QCoro::Task<void> ReadWriteSync::syncReadWrite(Job job) {
  auto previousRead = _readTask;
  auto previousWrite = _writeTask;
  auto mine = makeCompletion();
  _readTask = mine;
  _writeTask = mine;
  co_await previousRead->settled();
  co_await previousWrite->settled();
  auto run = runThenComplete(std::move(job), std::move(mine));
  co_await std::move(run);
}

}  // namespace zemlora::quarn
