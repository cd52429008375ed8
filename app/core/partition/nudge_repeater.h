#pragma once

#include <functional>

#include <QObject>
#include <QPointF>
#include <QTimer>

namespace zemlora {

// Moves a point again and again while an on-screen arrow is held: every 200 ms one nudge of
// `direction` × the step, the step read afresh each time so an edit while holding takes effect.
class NudgeRepeater : public QObject {
  Q_OBJECT
public:
  static constexpr int kIntervalMs = 200;

  NudgeRepeater(std::function<double()> step, std::function<void(const QPointF&)> nudge, QObject* parent = nullptr);

  // Restarts the repeat in `direction` (a unit step along one axis).
  void start(const QPointF& direction);
  void stop();
  bool isRunning() const { return _timer.isActive(); }

private:
  std::function<double()> _step;
  std::function<void(const QPointF&)> _nudge;
  QPointF _direction;
  QTimer _timer;
};

}  // namespace zemlora
