#pragma once

#include <chrono>

#include <QObject>

#include <qcoro/qcorosignal.h>
#include <qcoro/qcorotask.h>

namespace zemlora {

// Lets a caller wait a while for work that goes on by itself, and go on without it when it is slow.
class RefreshWatch : public QObject {
  Q_OBJECT
public:
  void finish() {
    _finished = true;
    emit finished();
  }
  bool isFinished() const { return _finished; }

  // True when the work finished within the limit.
  QCoro::Task<bool> waitFor(std::chrono::milliseconds limit) {
    if (!_finished) co_await qCoro(this, &RefreshWatch::finished, limit);
    co_return _finished;
  }

signals:
  void finished();

private:
  bool _finished = false;
};

}  // namespace zemlora
