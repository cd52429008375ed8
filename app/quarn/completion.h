#pragma once

#include <qcoro/qcorotask.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace zemlora::quarn {

// A one-shot completion that coroutines can co_await. Completing it resumes the waiters at once,
// in the order they started waiting, so whatever they do next happens before complete() returns.
class Completion {
public:
  bool isDone() const { return _done; }

  void complete(std::exception_ptr error = nullptr) {
    if (_done) return;
    _done = true;
    _error = error;
    // Taken out first: a resumed waiter may drop the last reference to this completion.
    const auto first = std::exchange(_first, {});
    auto more = std::move(_more);
    _more.clear();
    if (first) first.resume();
    for (auto h : more) h.resume();
  }

  // The usual single waiter needs no heap block.
  void addWaiter(std::coroutine_handle<> h) {
    if (!_first && _more.empty()) {
      _first = h;
    } else {
      _more.push_back(h);
    }
  }
  void rethrowIfFailed() const {
    if (_error) std::rethrow_exception(_error);
  }

  struct Awaiter {
    Completion& c;
    bool await_ready() const noexcept { return c._done; }
    void await_suspend(std::coroutine_handle<> h) { c.addWaiter(h); }
    void await_resume() const { c.rethrowIfFailed(); }
  };
  Awaiter operator co_await() { return Awaiter{*this}; }

  // Awaiting without taking the failure.
  struct SettledAwaiter {
    Completion& c;
    bool await_ready() const noexcept { return c._done; }
    void await_suspend(std::coroutine_handle<> h) { c.addWaiter(h); }
    void await_resume() const noexcept {}
  };
  SettledAwaiter settled() { return SettledAwaiter{*this}; }

  // A task that waits for this completion; `self` keeps it alive meanwhile.
  QCoro::Task<void> task(std::shared_ptr<Completion> self) {
    (void)self;
    co_await *this;
  }

private:
  bool _done = false;
  std::exception_ptr _error;
  std::coroutine_handle<> _first;
  std::vector<std::coroutine_handle<>> _more;
};

using CompletionPtr = std::shared_ptr<Completion>;

inline CompletionPtr makeCompletion(bool done = false) {
  auto c = std::make_shared<Completion>();
  if (done) c->complete();
  return c;
}

}  // namespace zemlora::quarn
