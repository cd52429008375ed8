#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QPointer>
#include <QPointF>

#include "ui/shell/overlay_host.h"

namespace zemlora {

class CalculatorState;
class CalculatorVisibility;

// The round "=" button laid over a screen's content (it makes itself the topmost child of `host`).
// A click opens the keypad in a bottom sheet; a drag moves the button, which always stays inside
// the window. While the shared visibility flag is off it is hidden and takes no input.
class FloatingCalculator : public QAbstractButton {
  Q_OBJECT
public:
  FloatingCalculator(CalculatorState& state, CalculatorVisibility& visibility, OverlayHost& overlays, QWidget* host);

  // The button's top-left corner in the host, as drawn.
  QPoint position() const { return pos(); }
  // The open bottom sheet, if any.
  OverlayEntry* openSheet() const { return _sheet; }
  void openCalculator();
  // A host that docks the keypad withdraws the button; it shows again, flag permitting, when offered.
  void setOffered(bool offered);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void paintFace(QPainter& painter);
  void applyVisibility();
  void place();
  void watchWindow();

  CalculatorState& _state;
  CalculatorVisibility& _visibility;
  OverlayHost& _overlays;
  // Where the button was put (first place or last drag); drawn clamped to the current window.
  QPointF _wanted;
  QPointF _pressGlobal;
  QPointF _lastGlobal;
  bool _dragging = false;
  bool _offered = true;
  QPointer<QWidget> _watchedWindow;
  QPointer<OverlayEntry> _sheet;
  QPixmap _face;  // the button as last drawn, for `_look`
  QString _look;
};

}  // namespace zemlora
