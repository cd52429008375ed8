#include "quarn/read_write_sync.h"

namespace zemlora::quarn {

// The two share their run-and-complete tail by copy: clang 14 cannot build a coroutine helper for
// it with the fuzz preset's instrumentation ("Cannot represent a difference across sections").
QCoro::Task<void> ReadWriteSync::syncWrite(Job job) {
  auto previous = _writeTask;
  auto mine = makeCompletion();
  _writeTask = mine;
  co_await previous->settled();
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

QCoro::Task<void> ReadWriteSync::syncReadWrite(Job job) {
  auto previousRead = _readTask;
  auto previousWrite = _writeTask;
  auto mine = makeCompletion();
  _readTask = mine;
  _writeTask = mine;
  co_await previousRead->settled();
  co_await previousWrite->settled();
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

}  // namespace zemlora::quarn
