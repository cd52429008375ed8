/*
 * Dims the parent and animates a ring for as long as the widget is visible. Showing it fits it to
 * the parent, raises it and starts the timer; hiding it stops the timer, and an event filter
 * follows the parent's resizes.
 */
#include "ui/reports/generating_veil.h"

#include <QEvent>
#include <QPainter>

#include "ui/kit/theme.h"

namespace zemlora {

GeneratingVeil::GeneratingVeil(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("generatingVeil"));
  setAccessibleName(QStringLiteral("Generating PDF..."));
  setAttribute(Qt::WA_NoSystemBackground);
  // The parent must not be null: it is used here and for the geometry.
  parent->installEventFilter(this);
  _spin.setInterval(60);
  connect(&_spin, &QTimer::timeout, this, [this] {
    // 24 degrees every 60 ms makes a full turn in 15 steps, or 900 ms.
    _angle = (_angle + 24) % 360;
    update();
  });
  hide();
}

void GeneratingVeil::showEvent(QShowEvent*) {
  setGeometry(parentWidget()->rect());
  raise();
  _spin.start();
}

void GeneratingVeil::hideEvent(QHideEvent*) { _spin.stop(); }

bool GeneratingVeil::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
  return QWidget::eventFilter(watched, event);
}

void GeneratingVeil::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), Theme::shade(77));
  const QPointF c = QRectF(rect()).center();
  painter.setPen(QPen(Theme::brand(), 5, Qt::SolidLine, Qt::RoundCap));
  // Qt counts arcs in sixteenths of a degree, anticlockwise, so the minus sign turns the ring
  // clockwise.
  painter.drawArc(QRectF(c.x() - 20, c.y() - 40, 40, 40), -_angle * 16, 270 * 16);
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(16);
  font.setBold(true);
  painter.setFont(font);
  painter.drawText(QRectF(0, c.y() + 12, width(), 30), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Generating PDF..."));
}

}  // namespace zemlora
