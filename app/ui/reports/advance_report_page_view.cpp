/*
 * Shows the report page scaled into the widget and turns mouse, wheel, touch and keyboard input
 * into taps and text edits. A page painter is built anew for each paint, hit test and placement,
 * so it measures the current input and state. Drags and resizes reach the state as beginGesture
 * followed by updateGesture calls, and refresh then repaints and moves the transparent buttons
 * that let the keyboard reach each plot and text. Nothing here watches the input or the state, so
 * a change made elsewhere needs a call to refresh.
 */
#include "ui/reports/advance_report_page_view.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QGestureEvent>
#include <QNativeGestureEvent>
#include <QPinchGesture>
#include <QPainter>
#include <QToolButton>
#include <QWheelEvent>

#include "core/reports/plot_fit.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/reports/advance_report_page_painter.h"

namespace zemlora {

namespace {

constexpr double kDragThreshold = 4;  // widget pixels a press may wander and still be a click
constexpr double kWheelStep = 1.1;    // size factor per wheel notch

}  // namespace

AdvanceReportPageView::AdvanceReportPageView(const AdvanceReportInput& input, AdvanceReportState& state, QWidget* parent)
    : QWidget(parent), _input(input), _state(state) {
  setObjectName(QStringLiteral("advanceReportPage"));
  setAccessibleName(QStringLiteral("Report page"));
  setAccessibleDescription(QStringLiteral("The land report as it will be saved; Tab reaches each plot and text"));
  // Move events are needed without a button held, for the cursor shapes over texts and plots.
  setMouseTracking(true);
  // Two fingers resize a text on touch screens; one finger drags it as a mouse would.
  grabGesture(Qt::PinchGesture);
  refresh();
}

QSize AdvanceReportPageView::sizeHint() const {
  return QSize(int(AdvanceReportPagePainter::kPageWidth), int(AdvanceReportPagePainter::kPageHeight));
}

double AdvanceReportPageView::scale() const {
  // The 1.0 stops the page from growing beyond full size: a widget of 1190 x 421 gives min(1, 2,
  // 0.5) = 0.5.
  return std::min({1.0, width() / AdvanceReportPagePainter::kPageWidth, height() / AdvanceReportPagePainter::kPageHeight});
}

QRectF AdvanceReportPageView::pageRect() const {
  const double s = scale();
  const QSizeF size(AdvanceReportPagePainter::kPageWidth * s, AdvanceReportPagePainter::kPageHeight * s);
  return QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
}

QPointF AdvanceReportPageView::toPage(QPointF widgetPoint) const {
  // Undoes the centring, then the scale: with the page starting at x = 446.25 and a scale of 0.5,
  // widget x 496.25 is page x 100.
  return (widgetPoint - pageRect().topLeft()) / scale();
}

QPointF AdvanceReportPageView::toWidget(QPointF pagePoint) const { return pageRect().topLeft() + pagePoint * scale(); }

void AdvanceReportPageView::refresh() {
  // One button per plot, then one per text, in list order. Only the tail is added or removed, so a
  // button keeps its index and is renamed below instead of rebuilt.
  const int wanted = int(_state.plots().size() + _state.textItems().size());
  while (_targets.size() > wanted) delete _targets.takeLast();
  while (_targets.size() < wanted) {
    auto* target = new QToolButton(this);
    target->setObjectName(QStringLiteral("pageTarget"));
    // The pointer works on the page itself; the target is for the keyboard and screen readers.
    target->setAttribute(Qt::WA_TransparentForMouseEvents);
    target->setFocusPolicy(Qt::TabFocus);
    target->setStyleSheet(QStringLiteral("QToolButton { background: transparent; border: none; }"));
    const int index = int(_targets.size());
    // The plot count is read at the click, not when the button is made, so the index keeps its
    // meaning after plots come or go: with 2 plots, index 3 is text 1.
    connect(target, &QToolButton::clicked, this, [this, index] {
      const int plots = int(_state.plots().size());
      if (index < plots)
        emit plotTapped(index);
      else
        emit textTapped(index - plots);
    });
    EnterKeyPress::install(target);
    target->installEventFilter(this);
    _targets << target;
    target->show();
  }
  for (int i = 0; i < _targets.size(); ++i) {
    const int plots = int(_state.plots().size());
    if (i < plots) {
      _targets[i]->setAccessibleName(QStringLiteral("Plot %1: colour or details").arg(i + 1));
    } else {
      const QString text = _state.textItems()[size_t(i - plots)].text.section(QLatin1Char('\n'), 0, 0);
      _targets[i]->setAccessibleName(QStringLiteral("Text: %1").arg(text));
    }
    _targets[i]->setToolTip(_targets[i]->accessibleName());
  }
  placeTargets();
  update();
}

void AdvanceReportPageView::placeTargets() {
  const AdvanceReportPagePainter painter(_input, _state);
  const int plots = int(_state.plots().size());
  const PlotFit fit(_state.plots(), painter.plotArea().size());
  const QRectF page = pageRect();
  for (int i = 0; i < _targets.size(); ++i) {
    QRectF box;
    if (i < plots) {
      // PlotFit works within the plot area, so its result is shifted by the area's corner to page
      // pixels; textOutline already returns page pixels.
      box = QPolygonF(fit.map(_state.plots()[i])).boundingRect().translated(painter.plotArea().topLeft());
    } else {
      box = painter.textOutline(i - plots).boundingRect();
    }
    QRectF onScreen(toWidget(box.topLeft()), box.size() * scale());
    // An item may reach past the page, where nothing of it is drawn; its button is cut to the page
    // before the margin of 2 is added.
    onScreen = onScreen.intersected(page);
    _targets[i]->setGeometry(onScreen.toAlignedRect().adjusted(-2, -2, 2, 2));
  }
}

void AdvanceReportPageView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeTargets();
}

void AdvanceReportPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF page = pageRect();
  painter.fillRect(page.adjusted(2, 3, 2, 3), Theme::shade(40));
  // The page paints in its own units; the restore brings back widget units, in which the buttons'
  // geometry is given for the focus ring.
  painter.save();
  painter.translate(page.topLeft());
  painter.scale(scale(), scale());
  AdvanceReportPagePainter(_input, _state).paint(painter);
  painter.restore();
  // The keyboard's place, on screen only (never in the saved page).
  for (QAbstractButton* target : _targets)
    if (target->hasFocus()) {
      painter.setPen(QPen(Theme::brand(), 2, Qt::DashLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRectF(target->geometry()).adjusted(1, 1, -1, -1));
    }
}

void AdvanceReportPageView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mousePressEvent(event);
  // A tap on the page takes the keyboard focus from the fields and targets.
  if (QWidget* focused = focusWidget(); focused && isAncestorOf(focused)) focused->clearFocus();
  const AdvanceReportPagePainter painter(_input, _state);
  const QPointF at = toPage(event->position());
  _pressAt = _lastAt = event->position();
  _dragging = false;
  _pressedText = painter.textAt(at);
  // Texts lie over the plots, so a plot counts only where no text was hit, and at most one of the
  // two is set.
  _pressedPlot = _pressedText ? std::nullopt : painter.plotAt(at);
}

void AdvanceReportPageView::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || !_pressedText) {
    const AdvanceReportPagePainter painter(_input, _state);
    const QPointF at = toPage(event->position());
    if (painter.textAt(at))
      setCursor(Qt::SizeAllCursor);
    else if (painter.plotArea().contains(at))
      setCursor(Qt::PointingHandCursor);
    else
      unsetCursor();
    return;
  }
  if (!_dragging) {
    if (QLineF(_pressAt, event->position()).length() < kDragThreshold) return;
    _dragging = true;
    _state.beginGesture(*_pressedText);
  }
  // On the first step _lastAt still holds the press position, so the way covered below the
  // threshold is not lost: 5 widget pixels at a scale of 0.5 move the text by 10 page pixels.
  _state.updateGesture(*_pressedText, (event->position() - _lastAt) / scale(), 1.0);
  _lastAt = event->position();
  refresh();
}

void AdvanceReportPageView::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(event);
  const std::optional<int> text = _pressedText, plot = _pressedPlot;
  const bool dragged = _dragging;
  // Cleared before the signals go out, so a slot that runs its own event loop finds no press
  // pending here.
  _pressedText.reset();
  _pressedPlot.reset();
  _dragging = false;
  if (dragged) return;
  if (text)
    emit textTapped(*text);
  else if (plot)
    emit plotTapped(*plot);
}

void AdvanceReportPageView::wheelEvent(QWheelEvent* event) {
  const std::optional<int> text = AdvanceReportPagePainter(_input, _state).textAt(toPage(event->position()));
  if (!text) return QWidget::wheelEvent(event);
  // Qt reports 120 units per notch of a common wheel: 240 gives a factor of 1.1 * 1.1 = 1.21, and
  // -120 about 0.91.
  const double notches = event->angleDelta().y() / 120.0;
  _state.beginGesture(*text);
  _state.updateGesture(*text, {}, std::pow(kWheelStep, notches));
  refresh();
  event->accept();
}

bool AdvanceReportPageView::event(QEvent* event) {
  if (event->type() == QEvent::Gesture) {
    auto* pinch = static_cast<QPinchGesture*>(static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture));
    if (!pinch) return QWidget::event(event);
    const QPointF centre = mapFromGlobal(pinch->centerPoint());
    if (pinch->state() == Qt::GestureStarted) {
      _pinchedText = AdvanceReportPagePainter(_input, _state).textAt(toPage(centre));
      if (_pinchedText) _state.beginGesture(*_pinchedText);
    } else if (_pinchedText) {
      // The movement is the step since the last event, but the factor counts from the start of the
      // pinch, where beginGesture was called.
      const QPointF moved = (pinch->centerPoint() - pinch->lastCenterPoint()) / scale();
      _state.updateGesture(*_pinchedText, moved, pinch->totalScaleFactor());
      refresh();
      if (pinch->state() == Qt::GestureFinished || pinch->state() == Qt::GestureCanceled) _pinchedText.reset();
    }
    static_cast<QGestureEvent*>(event)->accept(pinch);
    return true;
  }
  if (event->type() == QEvent::NativeGesture) {
    auto* gesture = static_cast<QNativeGestureEvent*>(event);
    if (gesture->gestureType() == Qt::BeginNativeGesture) {
      _pinchedText = AdvanceReportPagePainter(_input, _state).textAt(toPage(gesture->position()));
      _pinchScale = 1;
      if (_pinchedText) _state.beginGesture(*_pinchedText);
    } else if (gesture->gestureType() == Qt::ZoomNativeGesture && _pinchedText) {
      // Native zoom values are steps, so they are multiplied up to a total since the start, like
      // the factor of a touch pinch: 0.1 twice gives 1.21.
      _pinchScale *= 1 + gesture->value();
      _state.updateGesture(*_pinchedText, {}, _pinchScale);
      refresh();
    } else if (gesture->gestureType() == Qt::EndNativeGesture) {
      _pinchedText.reset();
    }
    return true;
  }
  return QWidget::event(event);
}

bool AdvanceReportPageView::eventFilter(QObject* watched, QEvent* event) {
  // A target's focus ring is drawn by the page.
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) update();
  // The base filter's result is passed on, so the button still handles its own focus event.
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
