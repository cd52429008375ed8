#pragma once

#include <QAbstractButton>
#include <QPointF>

namespace zemlora {

// The green grip that floats beside a selected vertex or the active scale point, big enough to
// grab without hiding the point under the finger. It reports a drag in screen pixels; the canvas
// moves the point (and this handle with it). To assistive technology it is a button: pressing it
// (`clicked`, never sent by a mouse drag) hands the keyboard to the canvas, whose arrow keys nudge.
class MapDragHandle : public QAbstractButton {
  Q_OBJECT
public:
  explicit MapDragHandle(QWidget* parent = nullptr);

  bool isDragging() const { return _dragging; }

signals:
  void dragStarted();
  // The pointer moved by `delta` screen pixels since the last report.
  void dragMoved(const QPointF& delta);
  void dragFinished();

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  bool _dragging = false;
  QPointF _last;  // global position, as the handle itself moves during the drag
};

}  // namespace zemlora
