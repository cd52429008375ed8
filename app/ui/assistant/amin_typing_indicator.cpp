/*
 * Paints three dots whose opacity depends only on the time elapsed, so a late or skipped frame
 * does not slow the cycle. The timer merely asks for repaints, about 30 a second, and runs between
 * the show and hide events; paintEvent turns the clock into a phase and dotOpacity turns that into
 * each dot's alpha.
 */
#include "ui/assistant/amin_typing_indicator.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimer>

#include "ui/kit/theme.h"

namespace zemlora {

AminTypingIndicator::AminTypingIndicator(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("aminTypingIndicator"));
  setAccessibleName(QStringLiteral("Zuzuziv Uvuz is typing"));
  setFixedSize(sizeHint());
  _frames = new QTimer(this);
  _frames->setInterval(33);
  connect(_frames, &QTimer::timeout, this, [this] { update(); });
  _clock.start();
}

// The parts overlap: at phase 0.5, dot 1 is halfway from 0.2 to 0.8 and gets 0.2 + 0.8 × 0.5 =
// 0.6.
double AminTypingIndicator::dotOpacity(int dot, double phase) {
  const double begin = 0.2 * dot;
  const double end = 0.6 + 0.2 * dot;
  if (phase <= begin) return 0.2;
  if (phase >= end) return 1.0;
  static const QEasingCurve curve(QEasingCurve::InOutCubic);
  return 0.2 + 0.8 * curve.valueForProgress((phase - begin) / (end - begin));
}

void AminTypingIndicator::showEvent(QShowEvent* event) {
  _frames->start();
  QWidget::showEvent(event);
}

void AminTypingIndicator::hideEvent(QHideEvent* event) {
  _frames->stop();
  QWidget::hideEvent(event);
}

void AminTypingIndicator::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::color(Theme::Role::ChatAminBubble));
  painter.drawRoundedRect(QRectF(rect()).adjusted(0, 4, 0, -4), 12, 12);
  const double phase = static_cast<double>(_clock.elapsed() % kCycleMs) / kCycleMs;
  QColor dot = Theme::brand();
  for (int i = 0; i < 3; ++i) {
    dot.setAlphaF(static_cast<float>(dotOpacity(i, phase)));
    painter.setBrush(dot);
    // Centres at 22, 36 and 50 are symmetric about the middle of the 72-pixel width.
    painter.drawEllipse(QPointF(22 + 14 * i, height() / 2.0), 4, 4);
  }
}

}  // namespace zemlora
