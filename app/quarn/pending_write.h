#pragma once

#include "quarn/completion.h"

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>

namespace zemlora::quarn {

// What a write hands back. Awaiting it waits until the write reached the file, or failed and was
// undone in memory (then it throws). Writes issued in one turn share one completion, so a write
// that nobody awaits costs no allocation of its own. Converts to a task for callers that keep tasks.
class PendingWrite {
public:
  PendingWrite() = default;  // nothing to write: already done
  explicit PendingWrite(CompletionPtr done) : _done(std::move(done)) {}
  explicit PendingWrite(std::exception_ptr error) : _error(std::move(error)) {}

  bool isDone() const { return _error || !_done || _done->isDone(); }

  bool await_ready() const noexcept { return isDone(); }
  void await_suspend(std::coroutine_handle<> h) { _done->addWaiter(h); }
  void await_resume() const {
    if (_error) std::rethrow_exception(_error);
    if (_done) _done->rethrowIfFailed();
  }

  operator QCoro::Task<void>() const;  // NOLINT: a write reads as a task

private:

  CompletionPtr _done;
  std::exception_ptr _error;
};

}  // namespace zemlora::quarn
