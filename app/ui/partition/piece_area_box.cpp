/*
 * Sizes itself to hold its lines of text and paints only the rows that need it. setLines stores a
 * changed list and calls measure, which works out the size hint and tells the layout when it
 * differs; paintEvent then draws the rows. Both must compute the same line height, or the rows
 * would not fit the measured size.
 */
#include "ui/partition/piece_area_box.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

namespace zemlora {

namespace {
constexpr int kPadding = 6;
constexpr int kIndent = 10;
constexpr int kSpacing = 1;

QFont bold(QFont font) {
  font.setBold(true);
  return font;
}
}  // namespace

PieceAreaBox::PieceAreaBox(QWidget* parent) : QWidget(parent) {
  // Qt no longer clears the background, so paintEvent has to fill the whole exposed rectangle
  // itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAccessibleName(QStringLiteral("Plot areas"));
  measure();
}

QStringList PieceAreaBox::texts() const {
  QStringList out;
  for (const Line& line : _lines) out.append(line.text);
  return out;
}

void PieceAreaBox::setLines(const QList<Line>& lines) {
  // An unchanged list costs no new description, measuring or repaint.
  if (lines == _lines) return;
  _lines = lines;
  setAccessibleDescription(texts().join(u'\n'));
  measure();
  update();
}

void PieceAreaBox::measure() {
  const QFontMetricsF plain(font());
  const QFontMetricsF strong(bold(font()));
  double width = 0;
  for (const Line& line : _lines)
    width = std::max(width, (line.main ? strong.horizontalAdvance(line.text) : plain.horizontalAdvance(line.text) + kIndent));
  const int lineHeight = int(std::ceil(std::max(plain.height(), strong.height()))) + kSpacing;
  // Three lines of height 19 give 3 * 19 + 12 = 69.
  const QSize size(int(std::ceil(width)) + 2 * kPadding, int(_lines.size()) * lineHeight + 2 * kPadding);
  if (size != _size) {
    _size = size;
    updateGeometry();
  }
}

void PieceAreaBox::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) measure();
  QWidget::changeEvent(event);
}

void PieceAreaBox::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  painter.fillRect(event->rect(), Qt::white);
  const QFont plainFont = font();
  const QFont boldFont = bold(font());
  const int lineHeight = int(std::ceil(std::max(QFontMetricsF(plainFont).height(), QFontMetricsF(boldFont).height()))) + kSpacing;
  const int ascent = QFontMetrics(boldFont).ascent();
  // Only the lines the scroll area shows.
  const int first = std::max(0, (event->rect().top() - kPadding) / lineHeight);
  const int last = std::min(int(_lines.size()) - 1, (event->rect().bottom() - kPadding) / lineHeight);
  for (int i = first; i <= last; ++i) {
    const Line& line = _lines[i];
    painter.setFont(line.main ? boldFont : plainFont);
    painter.setPen(line.colour);
    // The point is the text's baseline. Both fonts use the bold ascent, which keeps the rows
    // evenly spaced.
    painter.drawText(QPointF(kPadding + (line.main ? 0 : kIndent), kPadding + i * lineHeight + ascent), line.text);
  }
}

}  // namespace zemlora
