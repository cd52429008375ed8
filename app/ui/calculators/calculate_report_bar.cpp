/*
 * Positions two buttons by hand, without a layout, from one progress value between 0 and 1.
 * setHasResults moves that value, through the animation while the bar is visible and at once while
 * it is not, and place turns it into the calculate button's position and the report button's
 * opacity. Resizing and relabelling call place as well, so the geometry can be rebuilt at any
 * point of the animation.
 */
#include "ui/calculators/calculate_report_bar.h"

#include <QGraphicsOpacityEffect>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QPushButton* outlinedButton(const QString& iconName, const QColor& color, QWidget* parent) {
  auto* button = new QPushButton(parent);
  button->setIcon(Theme::icon(iconName, color, 20));
  button->setIconSize(QSize(20, 20));
  button->setCursor(Qt::PointingHandCursor);
  button->setAutoDefault(false);
  return button;
}

}  // namespace

CalculateReportBar::CalculateReportBar(QWidget* parent)
    : QWidget(parent),
      _calculate(outlinedButton(QStringLiteral("calculate"), Theme::brand(), this)),
      _report(outlinedButton(QStringLiteral("description"), Theme::color(Theme::Role::ReportAccent), this)),
      _reportOpacity(new QGraphicsOpacityEffect(_report)) {
  _calculate->setObjectName(QStringLiteral("calculateButton"));
  _report->setObjectName(QStringLiteral("reportButton"));
  _report->setGraphicsEffect(_reportOpacity);
  _reportOpacity->setOpacity(0);
  _report->hide();
  connect(_calculate, &QPushButton::clicked, this, &CalculateReportBar::calculateRequested);
  connect(_report, &QPushButton::clicked, this, &CalculateReportBar::reportRequested);

  _animation.setDuration(300);
  _animation.setEasingCurve(QEasingCurve::InOutCubic);
  connect(&_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
    _progress = value.toDouble();
    place();
  });
  connect(&_animation, &QVariantAnimation::finished, this, [this] {
    // The button is hidden only once the fade-out has run; the flag is tested because the fade-in
    // ends with the same signal.
    if (!_hasResults) _report->hide();
  });
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void CalculateReportBar::setLabels(const QString& calculateLabel, const QString& reportLabel) {
  _calculate->setText(calculateLabel);
  _calculate->setAccessibleName(calculateLabel);
  _report->setText(reportLabel);
  _report->setAccessibleName(reportLabel);
  updateGeometry();
  place();
}

void CalculateReportBar::setHasResults(bool hasResults) {
  if (hasResults == _hasResults) return;
  _hasResults = hasResults;
  // The report button takes input only while it stands for real results.
  _report->setEnabled(hasResults);
  if (hasResults) _report->show();
  _animation.stop();
  // Starting from the current progress lets a change of mind turn back without a jump: stopped at
  // 0.4 on the way in, it runs from 0.4 to 0.
  _animation.setStartValue(_progress);
  _animation.setEndValue(hasResults ? 1.0 : 0.0);
  if (isVisible()) {
    _animation.start();
  } else {
    // With no animation there is no finished signal, so the hiding is done here too.
    _progress = hasResults ? 1.0 : 0.0;
    if (!hasResults) _report->hide();
    place();
  }
}

QSize CalculateReportBar::sizeHint() const {
  const QSize calc = _calculate->sizeHint();
  const QSize report = _report->sizeHint();
  // Counts both buttons even while the report button is hidden, so the bar keeps its size when
  // results come or go.
  return QSize(calc.width() + report.width() + 24, std::max(calc.height(), report.height()) + 8);
}

QSize CalculateReportBar::minimumSizeHint() const { return sizeHint(); }

void CalculateReportBar::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  place();
}

void CalculateReportBar::place() {
  const QSize calc = _calculate->sizeHint();
  const QSize report = _report->sizeHint();
  const int y = (height() - calc.height()) / 2;
  const double centred = (width() - calc.width()) / 2.0;
  // A 120 px button in a 400 px bar starts at x = 140, passes 70 at half progress and ends at 0.
  _calculate->setGeometry(static_cast<int>(centred * (1 - _progress)), y, calc.width(), calc.height());
  _report->setGeometry(width() - report.width(), (height() - report.height()) / 2, report.width(), report.height());
  _reportOpacity->setOpacity(_progress);
}

}  // namespace zemlora
