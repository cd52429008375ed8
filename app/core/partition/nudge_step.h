#pragma once

#include <optional>

#include <QPointF>
#include <QString>

namespace zemlora {

// The step of the partition editor's nudge tools: the typed text read as feet, and the offset of
// each arrow (y up: Up moves toward larger y).
class NudgeStep {
public:
  static constexpr double kDefault = 0.5;

  NudgeStep() = delete;

  // The trimmed text as a decimal number when it is finite and above 0; otherwise 0.5.
  static double parse(const QString& text);
  // The offset of an arrow key (Qt::Key_Up, Key_Down, Key_Left, Key_Right) for `step`; nullopt for
  // any other key.
  static std::optional<QPointF> arrowKeyOffset(int key, double step);
};

}  // namespace zemlora
