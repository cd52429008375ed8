/*
 * Turns typed text into a usable step and arrow keys into signed offsets.
 */
#include "core/partition/nudge_step.h"

#include <cmath>

#include <Qt>

#include "core/numbers/number_text.h"

namespace zemlora {

double NudgeStep::parse(const QString& text) {
  double value = 0;
  // The value is tested only after a successful parse; 0 and -2 both fall back to 0.5.
  if (!NumberText::tryParse(text.trimmed(), &value) || !std::isfinite(value) || value <= 0) return kDefault;
  return value;
}

std::optional<QPointF> NudgeStep::arrowKeyOffset(int key, double step) {
  switch (key) {
    case Qt::Key_Up: return QPointF(0, step);
    case Qt::Key_Down: return QPointF(0, -step);
    case Qt::Key_Left: return QPointF(-step, 0);
    case Qt::Key_Right: return QPointF(step, 0);
    default: return std::nullopt;
  }
}

}  // namespace zemlora
