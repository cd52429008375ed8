/*
 * Draws earnings per period as bars that scroll sideways beside a fixed axis: a narrow udhar bar
 * next to a column with paid stacked on booking. setData() stores the periods and derives the
 * scale; painting then blends each bar from its earlier height to its target as the animation
 * moves _progress from 0 to 1. Painting and mouse hits share slotRect(), which takes in the scroll
 * position, so they agree on where a period is. Mouse and keys both move _current, and each move
 * scrolls it into view, updates the accessible description and repaints.
 */
#include "ui/work/analytics_chart.h"

#include <algorithm>

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "ui/kit/theme.h"
#include "ui/work/analytics_chart_accessible.h"

namespace zemlora {

namespace {

// The plot area uses the scale's own height constant, so the bars and the grid are measured alike.
constexpr double kChartHeight = WorkAnalytics::Scale::kChartHeight;
constexpr int kSlotMargin = 4;
constexpr int kUdharWidth = 6;
constexpr int kUdharGap = 2;
constexpr int kColumnWidth = 10;
constexpr double kCorner = 3;

}  // namespace

AnalyticsChart::AnalyticsChart(QWidget* parent) : QWidget(parent) {
  AnalyticsChartAccessible::install();
  setObjectName(QStringLiteral("analyticsChart"));
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(QStringLiteral("Earnings chart"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  // Created early because the size hints and the scroll methods read it without a null check.
  _scroll = new QScrollBar(Qt::Horizontal, this);
  _scroll->setAccessibleName(QStringLiteral("Scroll the chart"));
  _scroll->setFocusPolicy(Qt::NoFocus);  // the chart's own arrow keys move along it
  connect(_scroll, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));

  _animation = new QVariantAnimation(this);
  _animation->setDuration(250);
  _animation->setEasingCurve(QEasingCurve::OutCubic);
  _animation->setStartValue(0.0);
  _animation->setEndValue(1.0);
  // The easing curve is already applied to this value, so shownHeights() can blend in a straight
  // line.
  connect(_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _progress = value.toDouble();
    update();
  });
  describeCurrent();
}

// The chart never asks for the width of all its periods: it scrolls instead of widening the page.
QSize AnalyticsChart::sizeHint() const { return {kAxisWidth + 8 * kSlotWidth, minimumSizeHint().height()}; }

// Room for the scroll bar is reserved even while it is hidden, so the chart's height does not jump
// when the bar appears.
QSize AnalyticsChart::minimumSizeHint() const {
  return {kAxisWidth + kSlotWidth * 2, kTop + static_cast<int>(kChartHeight) + kLabelRow + _scroll->sizeHint().height()};
}

// The order matters: shownHeights() reads the old data, scale and progress, so the starting
// heights must be collected before any of them is replaced. Data arriving in mid-animation
// therefore carries on from the heights on screen.
void AnalyticsChart::setData(std::vector<WorkAnalytics::Period> data, WorkAnalytics::Mode mode, bool animate) {
  // Bars start from what is drawn now; a period that was not shown grows from nothing.
  QHash<QString, Heights> from;
  if (animate && mode == _mode) {
    for (int i = 0; i < static_cast<int>(_data.size()); ++i) from.insert(_data[i].key, shownHeights(i));
  }
  // The selection is remembered by key, since the same period may have another index in the new
  // data.
  const QString currentKey = _current >= 0 && _current < static_cast<int>(_data.size()) ? _data[_current].key : QString();
  _data = std::move(data);
  _mode = mode;
  _scale = WorkAnalytics::scale(_data);
  _from = std::move(from);
  _animation->stop();
  if (animate) {
    _progress = 0;
    _animation->start();
  } else {
    // At 1, shownHeights() returns the targets and never looks at _from.
    _progress = 1;
  }

  // The remembered period is selected again if it is still there. With no data the index stays -1,
  // which the other methods take as no selection.
  _current = -1;
  for (int i = 0; i < static_cast<int>(_data.size()); ++i)
    if (_data[i].key == currentKey) _current = i;
  if (_current < 0 && !_data.empty()) _current = static_cast<int>(_data.size()) - 1;  // the latest period
  // The range has to be set before ensureVisible(), because the scroll bar clamps values to its
  // current range.
  updateScrollRange();
  updateGeometry();
  if (_current >= 0) ensureVisible(_current);
  describeCurrent();
  update();
}

// Out-of-range indexes are clamped, so callers may pass _current - 1 at the first period and stay
// there. This selects only; it does not emit periodActivated.
void AnalyticsChart::setCurrentIndex(int index) {
  if (_data.empty()) return;
  _current = std::clamp(index, 0, static_cast<int>(_data.size()) - 1);
  ensureVisible(_current);
  describeCurrent();
  update();
}

// The index is not checked here; callers pass one that lies within _data.
AnalyticsChart::Heights AnalyticsChart::targetHeights(int index) const {
  const auto& bucket = _data[index].bucket;
  return {_scale.barHeight(bucket.udhar), _scale.barHeight(bucket.paid), _scale.barHeight(bucket.booking)};
}

// Blends from start to target: from 40 to 100 at a progress of 0.25 gives 40 + 60 * 0.25 = 55. A
// key missing from _from starts from default-constructed heights.
AnalyticsChart::Heights AnalyticsChart::shownHeights(int index) const {
  const Heights target = targetHeights(index);
  if (_progress >= 1) return target;
  const Heights start = _from.value(_data[index].key);
  auto mix = [this](double a, double b) { return a + (b - a) * _progress; };
  return {mix(start.udhar, target.udhar), mix(start.paid, target.paid), mix(start.booking, target.booking)};
}

// In widget coordinates, so it moves with the scroll bar: scrolled by two slots, index 3 sits one
// slot right of the axis. The label row is included, which makes labels clickable too.
QRect AnalyticsChart::slotRect(int index) const {
  return {kAxisWidth + index * kSlotWidth - _scroll->value(), kTop, kSlotWidth, static_cast<int>(kChartHeight) + kLabelRow};
}

// Slots scrolled to the left lie under the axis, so points there are refused before the search.
int AnalyticsChart::slotAt(QPoint point) const {
  if (point.x() < kAxisWidth) return -1;
  for (int i = 0; i < static_cast<int>(_data.size()); ++i)
    if (slotRect(i).contains(point)) return i;
  return -1;
}

// With 12 periods and room for 8, the maximum is 4 slot widths. When everything fits, the range is
// 0 to 0 and the bar is hidden.
void AnalyticsChart::updateScrollRange() {
  const int content = static_cast<int>(_data.size()) * kSlotWidth;
  const int view = std::max(0, width() - kAxisWidth);
  _scroll->setRange(0, std::max(0, content - view));
  _scroll->setPageStep(std::max(kSlotWidth, view));
  _scroll->setSingleStep(kSlotWidth);
  _scroll->setVisible(content > view);
}

// Scrolls no further than needed. With room for 5 slots and a scroll value of 0, index 7 moves it
// to 8 - 5 = 3 slots, which puts that slot at the right edge.
void AnalyticsChart::ensureVisible(int index) {
  const int left = index * kSlotWidth;
  // At least one slot, so that in a very narrow chart the left edge of the slot still shows.
  const int view = std::max(kSlotWidth, width() - kAxisWidth);
  if (left < _scroll->value()) _scroll->setValue(left);
  else if (left + kSlotWidth > _scroll->value() + view) _scroll->setValue(left + kSlotWidth - view);
}

QString AnalyticsChart::currentText() const {
  if (_current < 0 || _current >= static_cast<int>(_data.size())) return QStringLiteral("No earnings in this range");
  const auto& period = _data[_current];
  // One arg() call fills all four places at once, so a percent sign in a value is not taken for a
  // marker.
  return QStringLiteral("%1: Booking %2, Paid %3, Udhar %4")
      .arg(WorkAnalytics::periodTitle(_mode, period.key), WorkAnalytics::rupees(period.bucket.booking),
           WorkAnalytics::rupees(period.bucket.paid), WorkAnalytics::rupees(period.bucket.udhar));
}

void AnalyticsChart::activateCurrent() {
  if (_current >= 0 && _current < static_cast<int>(_data.size())) emit periodActivated(_current);
}

// Call this after _data, _mode and _current are set, as the text is built from them. The event
// tells assistive tools about the change; the description alone would be read only on request.
void AnalyticsChart::describeCurrent() {
  setAccessibleDescription(_data.empty() ? currentText() : currentText() + QStringLiteral(". Left and Right move, Enter shows details."));
  QAccessibleValueChangeEvent change(this, currentText());
  QAccessible::updateAccessibility(&change);
}

// The visible width decides how far the chart can scroll, so the range is worked out again on each
// resize.
void AnalyticsChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int barHeight = _scroll->sizeHint().height();
  _scroll->setGeometry(kAxisWidth, height() - barHeight, width() - kAxisWidth, barHeight);
  updateScrollRange();
}

void AnalyticsChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const double bottom = kTop + kChartHeight;

  // The axis and the grid behind the bars.
  QFont small = font();
  small.setPixelSize(11);
  painter.setFont(small);
  const QStringList labels = _scale.axisLabels();
  for (int i = 0; i < labels.size(); ++i) {
    // Spreads the labels evenly from top to bottom: with five, they stand at 0, 1/4, 1/2, 3/4 and
    // the full height.
    const double y = kTop + kChartHeight * i / (labels.size() - 1);
    painter.setPen(QPen(Theme::color(Theme::Role::Divider), 1));
    painter.drawLine(QPointF(kAxisWidth, y), QPointF(width(), y));
    painter.setPen(Theme::color(Theme::Role::MutedText));
    painter.drawText(QRectF(0, y - 8, kAxisWidth - 4, 16), Qt::AlignRight | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(labels[i], Qt::ElideLeft, kAxisWidth - 4));
  }

  // Set after the axis is drawn, so that partly scrolled slots cannot paint over its labels.
  painter.setClipRect(QRect(kAxisWidth, 0, width() - kAxisWidth, height()));
  auto bar = [&](double x, double width, double top, double height, const QColor& color, bool roundTop) {
    QPainterPath path;
    if (roundTop) path.addRoundedRect(QRectF(x, top, width, height), kCorner, kCorner);
    else path.addRect(QRectF(x, top, width, height));
    painter.fillPath(path, color);
  };
  for (int i = 0; i < static_cast<int>(_data.size()); ++i) {
    const QRect slot = slotRect(i);
    // Slots wholly outside the view are skipped, which saves drawing work for long ranges.
    if (slot.right() < kAxisWidth || slot.left() > width()) continue;
    const Heights h = shownHeights(i);
    const double inner = kSlotWidth - 2 * kSlotMargin;
    const double groupWidth = kUdharWidth + kUdharGap + kColumnWidth;
    // Centres the group of 6 + 2 + 10 = 18 pixels in the slot.
    const double x = slot.left() + kSlotMargin + (inner - groupWidth) / 2;
    if (h.udhar > 0) bar(x, kUdharWidth, bottom - h.udhar, h.udhar, Theme::color(Theme::Role::ChartUdhar), true);
    const double columnX = x + kUdharWidth + kUdharGap;
    // Booking gets a rounded top only when no paid part stands on it. With the bottom at 200,
    // booking 50 and paid 30, booking covers 150 to 200 and paid 120 to 150.
    if (h.booking > 0) bar(columnX, kColumnWidth, bottom - h.booking, h.booking, Theme::color(Theme::Role::ChartBooking), h.paid <= 0);
    if (h.paid > 0) bar(columnX, kColumnWidth, bottom - h.booking - h.paid, h.paid, Theme::color(Theme::Role::ChartPaid), true);

    // Set again for each slot, because the focus frame below changes the pen.
    painter.setPen(Theme::color(Theme::Role::OnSurfaceVariant));
    painter.drawText(QRectF(slot.left(), bottom + 2, kSlotWidth, kLabelRow - 2), Qt::AlignHCenter | Qt::AlignTop,
                     WorkAnalytics::formatLabel(_mode, _data[i].key));
    if (i == _current && hasFocus()) {
      painter.setPen(QPen(Theme::brand(), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawRoundedRect(QRectF(slot).adjusted(1, -6, -1, -1), 4, 4);
    }
  }
}

// A press outside the slots goes to the base class. Otherwise the period is selected before the
// signal, so receivers already see it as current.
void AnalyticsChart::mousePressEvent(QMouseEvent* event) {
  const int index = slotAt(event->position().toPoint());
  if (index < 0) return QWidget::mousePressEvent(event);
  setCurrentIndex(index);
  emit periodActivated(index);
}

// The steps need no bounds check, since setCurrentIndex() clamps them and ignores an empty chart.
// Other keys go to the base class, so the widgets around the chart can still use them.
void AnalyticsChart::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      setCurrentIndex(_current - 1);
      return;
    case Qt::Key_Right:
      setCurrentIndex(_current + 1);
      return;
    case Qt::Key_Home:
      setCurrentIndex(0);
      return;
    case Qt::Key_End:
      setCurrentIndex(static_cast<int>(_data.size()) - 1);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      activateCurrent();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void AnalyticsChart::wheelEvent(QWheelEvent* event) {
  // Sideways turns scroll the bars; the plain wheel is left to the page around the chart.
  const int step = event->angleDelta().x();
  if (!_scroll->isVisible() || step == 0) return QWidget::wheelEvent(event);
  // A standard wheel notch is 120 units, so one notch moves one slot and 60 units move half a
  // slot.
  _scroll->setValue(_scroll->value() - step * kSlotWidth / 120);
  event->accept();
}

// The frame around the current period is painted only with focus, so gaining or losing focus needs
// a repaint.
void AnalyticsChart::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void AnalyticsChart::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace zemlora
