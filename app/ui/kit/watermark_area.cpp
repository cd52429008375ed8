#include "ui/kit/watermark_area.h"

#include <QPainter>

namespace zemlora {

namespace {
constexpr qreal kWatermarkOpacity = 0.05;
}  // namespace

WatermarkArea::WatermarkArea(const QString& logoPath, QColor ground, QWidget* parent)
    : QWidget(parent), _logo(logoPath), _ground(ground) {
  setObjectName(QStringLiteral("watermarkArea"));
}

void WatermarkArea::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), _ground.isValid() ? QBrush(_ground) : palette().window());
  if (_logo.isNull()) return;
  const int side = std::min(width(), height()) / 2;
  // Scaled once per size: a carousel above the home screen's area repaints it on every frame.
  if (_scaled.isNull() || _scaledSide != side) {
    _scaled = _logo.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    _scaledSide = side;
  }
  painter.setOpacity(kWatermarkOpacity);
  painter.drawPixmap((width() - _scaled.width()) / 2, (height() - _scaled.height()) / 2, _scaled);
}

}  // namespace zemlora
