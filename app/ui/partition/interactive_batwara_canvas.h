#pragma once

#include <QHash>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include "core/partition/interactive_batwara_canvas_state.h"
#include "ui/partition/partition_canvas_layer.h"

namespace zemlora {

// The partition drawing: the boundary, the pieces in the piece palette, the cut lines with their
// ends, the touch points and every point's name, fitted to the widget. A press picks a touch
// point or a line end and a drag moves the grabbed end; the wheel and a touchpad pinch ask the
// editor to zoom (the canvas itself neither zooms nor scrolls). While panning is on, drags move
// nothing and are handed to the editor to scroll. From the keyboard, Tab and Shift+Tab step
// through the line ends (the focus moves on past the last), and the arrow keys are handed to the
// editor, which nudges.
class InteractiveBatwaraCanvas : public QWidget {
  Q_OBJECT
public:
  explicit InteractiveBatwaraCanvas(geometry::Polygon polygon, QWidget* parent = nullptr);

  InteractiveBatwaraCanvasState& state() { return _state; }
  void setPanEnabled(bool enabled);

  QSize sizeHint() const override { return QSize(600, 450); }
  QSize minimumSizeHint() const override { return QSize(120, 120); }

signals:
  // Multiply the zoom by `factor` (a wheel notch or one step of a pinch).
  void zoomStep(double factor);
  void pinchActive(bool active);
  // A drag while panning: scroll by `delta` canvas pixels.
  void panDrag(const QPointF& delta);
  // An arrow key (Qt::Key_Up …) pressed while the canvas has the focus, auto-repeats included.
  void arrowPressed(int key);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  // A point's name drawn once with its disc and ring; `origin` is where the text's top-left
  // corner lies in the picture.
  struct Name {
    QImage picture;
    QPointF origin;
  };

  void describeSelection();
  PartitionCanvasLayer::Scene scene(const ViewTransform& view) const;
  const Name& name(const QString& text, const QFont& font);
  void drawDisc(QPainter& painter, const QPointF& centre, double radius, quint32 colour);

  InteractiveBatwaraCanvasState _state;
  bool _pressed = false;
  bool _pinching = false;
  QPointF _lastPan;
  // Ground, pieces, boundary and lines, drawn again only where they changed.
  PartitionCanvasLayer _layer;
  // Discs and names are drawn from pictures made once (a thousand antialiased circles a frame
  // cost more than the whole rest of the drawing).
  QHash<QString, Name> _names;
  QHash<quint64, QImage> _discs;
};

}  // namespace zemlora
