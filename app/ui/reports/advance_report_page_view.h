#pragma once

#include <optional>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "core/reports/advance_report_input.h"
#include "core/reports/advance_report_state.h"

class QAbstractButton;

namespace zemlora {

// The advance report page on screen: drawn by the page painter at page size, shrunk to fit (never
// squashed) and centred. A click on a plot asks for its colour; a text is dragged to move it, turned
// with the wheel or a pinch to resize it, and clicked to edit it. Each plot and text is also a
// focusable target, so the keyboard reaches the same actions with Tab and Enter.
class AdvanceReportPageView : public QWidget {
  Q_OBJECT
public:
  AdvanceReportPageView(const AdvanceReportInput& input, AdvanceReportState& state, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {120, 170}; }
  // The page inside the widget, and a widget point in page pixels.
  QRectF pageRect() const;
  QPointF toPage(QPointF widgetPoint) const;
  QPointF toWidget(QPointF pagePoint) const;
  // After the state changed: repaint and renew the keyboard targets.
  void refresh();
  // The keyboard targets: the plots first, then the texts, in their list order.
  QList<QAbstractButton*> targets() const { return _targets; }

signals:
  void plotTapped(int plot);
  void textTapped(int index);

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  void placeTargets();
  double scale() const;

  const AdvanceReportInput& _input;
  AdvanceReportState& _state;
  QList<QAbstractButton*> _targets;
  // The pointer's press: on a text (to drag or edit) or on a plot (to colour).
  std::optional<int> _pressedText;
  std::optional<int> _pressedPlot;
  QPointF _pressAt;
  QPointF _lastAt;
  bool _dragging = false;
  std::optional<int> _pinchedText;
  double _pinchScale = 1;
};

}  // namespace zemlora
