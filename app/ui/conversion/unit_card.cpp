/*
 * Paints a clickable unit card by hand and keeps the button's text and accessible texts in step
 * with it. Data arrives through display, which stores it and schedules a repaint; painting then
 * works from the stored members, the widget's font and the theme's colours. The aspect ratio sets
 * the height, both for the size hint and for callers of heightFor.
 */
#include "ui/conversion/unit_card.h"

#include <QPainter>

#include "ui/kit/theme.h"

namespace zemlora {

UnitCard::UnitCard(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Unchanged data returns early, so refreshing a card with the same content costs no repaint.
void UnitCard::display(const QString& key, const QString& name, const QString& value, bool highlighted) {
  if (key == _key && name == _name && value == _value && highlighted == _highlighted) return;
  _key = key;
  _name = name;
  _value = value;
  _highlighted = highlighted;
  setText(name + QStringLiteral(": ") + value);
  setAccessibleName(name);
  setAccessibleDescription(value);
  update();
}

// The ratio must not be zero, as heightFor divides by it. No new layout is requested here, so the
// caller has to apply the new height.
void UnitCard::setAspectRatio(double ratio) { _ratio = ratio; }

// With the initial ratio of 1.3, 180 / 1.3 = 138.46 is cut to a height of 138.
QSize UnitCard::sizeHint() const { return QSize(180, heightFor(180)); }

void UnitCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset keeps the strokes inside the widget: the widest pen, 2.5, reaches 1.25 beyond its
  // path, less than 1.5.
  const QRectF box = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
  const QColor brand = Theme::brand();
  QColor light = brand;
  light.setAlpha(70);
  painter.setPen(_highlighted ? QPen(brand, 1.5) : QPen(light, 1.5));
  painter.setBrush(_highlighted ? brand : QColor(Qt::white));
  painter.drawRoundedRect(box, 14, 14);
  if (hasFocus()) {
    painter.setPen(QPen(_highlighted ? brand.darker(140) : brand, 2.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, 14, 14);
  }

  const QRectF inner = box.adjusted(10, 8, -10, -8);
  QFont nameFont = font();
  nameFont.setPointSizeF(font().pointSizeF() * 1.05);
  nameFont.setWeight(QFont::DemiBold);
  QFont valueFont = font();
  valueFont.setPointSizeF(font().pointSizeF() * 1.5);
  valueFont.setWeight(QFont::Bold);
  const QFontMetricsF nameMetrics(nameFont), valueMetrics(valueFont);
  // Name, a gap of 6 and value are centred as one block, so both lines shift together when the
  // card's height changes.
  const qreal total = nameMetrics.height() + 6 + valueMetrics.height();
  const qreal top = inner.center().y() - total / 2;

  painter.setFont(nameFont);
  painter.setPen(_highlighted ? QColor(Qt::white) : brand);
  painter.drawText(QRectF(inner.left(), top, inner.width(), nameMetrics.height()), Qt::AlignCenter,
                   nameMetrics.elidedText(_name, Qt::ElideRight, inner.width()));
  painter.setFont(valueFont);
  painter.setPen(_highlighted ? QColor(Qt::white) : Theme::nearBlack());
  // A value wider than the card is shown from its start, cut at the edge; its full text is in the
  // accessible description and the tooltip.
  const bool fits = valueMetrics.horizontalAdvance(_value) <= inner.width();
  painter.drawText(QRectF(inner.left(), top + nameMetrics.height() + 6, inner.width(), valueMetrics.height()),
                   fits ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, _value);
  setToolTip(fits ? QString() : _value);
}

}  // namespace zemlora
