#pragma once

#include <chrono>
#include <coroutine>
#include <memory>

#include <QObject>
#include <QTimer>

namespace zemlora {

// `co_await Pause(ms)`: resumes the coroutine on this thread's event loop after `ms`. A frame
// destroyed while waiting takes the guard with it, so it is never resumed. (Awaiting QTimer::timeout
// itself passes the signal's private tag as a null reference, which the sanitizers reject; and this
// needs none of QCoro's compiled awaiters.)
class Pause {
public:
  explicit Pause(std::chrono::milliseconds wait) : _wait(wait) {}

  bool await_ready() const noexcept { return _wait.count() <= 0; }
  void await_suspend(std::coroutine_handle<> waiting) {
    QTimer::singleShot(_wait, _guard.get(), [waiting] { waiting.resume(); });
  }
  void await_resume() const noexcept {}

private:
  std::chrono::milliseconds _wait;
  std::unique_ptr<QObject> _guard = std::make_unique<QObject>();
};

}  // namespace zemlora
