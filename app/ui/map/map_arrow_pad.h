#pragma once

#include <QFrame>
#include <QTimer>

#include "core/map/map_canvas_layout.h"

class QLineEdit;

namespace zemlora {

class HoldHighlightButton;

// The arrow pad of the map canvas: the step field (canvas pixels per nudge, "0.5" at first) over
// the up, left, right and down buttons. A tap nudges once; holding a button nudges every 150 ms,
// reading the step afresh each time, and once more on release. It only asks: `nudge` carries the
// move in canvas pixels, and the canvas decides what moves.
class MapArrowPad : public QFrame {
  Q_OBJECT
public:
  static constexpr int kWidth = 95;
  static constexpr int kRepeatMs = 150;

  explicit MapArrowPad(QWidget* parent = nullptr);

  QLineEdit* stepField() const { return _step; }
  HoldHighlightButton* button(MapCanvasLayout::Direction direction) const;
  double currentStep() const;

  void startContinuousMove(MapCanvasLayout::Direction direction);
  void stopContinuousMove();
  bool isRepeating() const { return _moveTimer.isActive(); }

signals:
  void nudge(const QPointF& delta);

protected:
  void hideEvent(QHideEvent* event) override;

private:
  QLineEdit* _step;
  HoldHighlightButton* _buttons[4] = {};
  QTimer _moveTimer;
  MapCanvasLayout::Direction _repeating = MapCanvasLayout::Direction::Up;
};

}  // namespace zemlora
