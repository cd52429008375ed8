/*
 * Shows a character count as one line of text over a rounded bar. setUsedCharacters gets both the
 * text and the fraction from StorageWarning and asks for a repaint, and painting reads just those
 * stored results.
 */
#include "ui/assistant/memory_usage_bar.h"

#include <QPainter>

#include "core/assistant/storage_warning.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {
constexpr int kBarHeight = 8;
constexpr int kGap = 6;
}  // namespace

MemoryUsageBar::MemoryUsageBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("memoryUsageBar"));
  QFont small = font();
  small.setPointSizeF(small.pointSizeF() * 0.85);
  setFont(small);
  setUsedCharacters(0);
}

void MemoryUsageBar::setUsedCharacters(qint64 characters) {
  _text = StorageWarning::usageText(characters);
  _fraction = StorageWarning::barFraction(characters);
  setAccessibleName(_text);
  update();
}

QSize MemoryUsageBar::sizeHint() const { return {200, fontMetrics().height() + kGap + kBarHeight}; }

void MemoryUsageBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int textHeight = fontMetrics().height();
  painter.setPen(QColor::fromRgbF(1, 1, 1, 0.7f));
  painter.drawText(QRect(0, 0, width(), textHeight), Qt::AlignLeft | Qt::AlignVCenter, _text);
  const QRectF track(0, textHeight + kGap, width(), kBarHeight);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(1, 1, 1, 0.2f));
  painter.drawRoundedRect(track, 6, 6);
  // The fill is at least 2 pixels wide, so a small use stays visible: at 200 wide, a fraction of
  // 0.001 gives 0.2 and is drawn as 2. A fraction of 0 draws no fill.
  if (_fraction > 0) {
    painter.setBrush(Theme::color(Theme::Role::ChatUserBubble));
    painter.drawRoundedRect(QRectF(track.topLeft(), QSizeF(std::max(track.width() * _fraction, 2.0), kBarHeight)), 6, 6);
  }
}

}  // namespace zemlora
