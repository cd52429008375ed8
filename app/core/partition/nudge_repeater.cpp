/*
 * Drives a repeating timer whose timeouts call the nudge callback; start() itself nudges nothing,
 * so the first move comes one interval later.
 */
#include "core/partition/nudge_repeater.h"

namespace zemlora {

NudgeRepeater::NudgeRepeater(std::function<double()> step, std::function<void(const QPointF&)> nudge, QObject* parent)
    : QObject(parent), _step(std::move(step)), _nudge(std::move(nudge)) {
  _timer.setInterval(kIntervalMs);
  connect(&_timer, &QTimer::timeout, this, [this] { _nudge(_direction * _step()); });
}

void NudgeRepeater::start(const QPointF& direction) {
  _direction = direction;
  _timer.start();
}

void NudgeRepeater::stop() { _timer.stop(); }

}  // namespace zemlora
