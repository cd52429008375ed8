/*
 * Draws a home screen card by hand and turns mouse and keyboard input into clicked(). setHovered()
 * and setActive() do not paint: they store a flag and start an animation whose ticks request a
 * repaint, and paintEvent() derives lift, colours and sizes from flags, animations and window
 * width. Hover is open to tool cards on windows where HomeLayout lets cards react; the toggle flag
 * is set from outside, as a click only emits the signal.
 */
#include "ui/home/tool_card.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "core/home/home_layout.h"
#include "ui/home/home_card_accessible.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

// Pixel sizes of icon and label, indexed by HomeLayout::cardSizeStep(), whose result therefore has
// to lie in 0 to 2.
constexpr int kIconSizes[] = {30, 38, 46};
constexpr int kLabelSizes[] = {12, 13, 15};
constexpr double kLift = 6.0;

// Blends each channel in a straight line, alpha included: t = 0 gives a, t = 1 gives b.
QColor mix(const QColor& a, const QColor& b, double t) {
  return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                          a.blueF() + (b.blueF() - a.blueF()) * t, a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

}  // namespace

ToolCard::ToolCard(const QString& iconName, const QString& label, Kind kind, QWidget* parent)
    : QWidget(parent), _iconName(iconName), _label(label), _kind(kind) {
  HomeCardAccessible::install();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  setAccessibleName(label);
  setToolTip(label);
  for (QVariantAnimation* animation : {&_hover, &_toggle}) {
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    connect(animation, &QVariantAnimation::valueChanged, this, [this] { update(); });
  }
  _hover.setDuration(180);
  _toggle.setDuration(250);
}

void ToolCard::setLabel(const QString& label) {
  _label = label;
  setAccessibleName(label);
  setToolTip(label);
  update();
}

void ToolCard::setWindowWidth(int width) {
  _windowWidth = width;
  // A card already lifted when the window shrinks is let down here, since no leave event need
  // follow a resize.
  if (!HomeLayout::cardsReactToPointer(width)) setHovered(false);
  update();
}

void ToolCard::setActive(bool active) {
  if (_active == active) return;
  _active = active;
  QAccessible::State changed;
  changed.checked = true;
  // _active is set before the event goes out, so a screen reader that asks back for the state gets
  // the new one.
  QAccessibleStateChangeEvent event(this, changed);
  QAccessible::updateAccessibility(&event);
  // Starting from the stopped state begins at 0 when forward and at 1 when backward, so the card
  // eases from its old look to the new.
  _toggle.stop();
  _toggle.setDirection(active ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  _toggle.start();
}

void ToolCard::setHovered(bool hovered) {
  if (_hovered == hovered) return;
  _hovered = hovered;
  _hover.stop();
  _hover.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
  _hover.start();
}

void ToolCard::enterEvent(QEnterEvent*) {
  if (_kind == Kind::Tool && HomeLayout::cardsReactToPointer(_windowWidth)) setHovered(true);
}

void ToolCard::leaveEvent(QEvent*) { setHovered(false); }

void ToolCard::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) _pressed = true;
}

// A click needs a left press and a release inside the card; dragging off before letting go cancels
// it.
void ToolCard::mouseReleaseEvent(QMouseEvent* event) {
  const bool inside = rect().contains(event->position().toPoint());
  if (_pressed && inside && event->button() == Qt::LeftButton) emit clicked();
  _pressed = false;
}

void ToolCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

void ToolCard::paintEvent(QPaintEvent*) {
  // The animated value counts only while running; at rest the flag decides, which also covers a
  // card whose animation has never started.
  const double hover = _hover.state() == QAbstractAnimation::Running ? _hover.currentValue().toDouble() : (_hovered ? 1.0 : 0.0);
  const double on = _kind != Kind::Toggle ? 0.0
                    : _toggle.state() == QAbstractAnimation::Running ? _toggle.currentValue().toDouble()
                                                                     : (_active ? 1.0 : 0.0);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor brand = Theme::brand();

  // The card leaves room above for its lift. In a widget 160 high it spans y 8 to 158 at rest and
  // 2 to 152 at full hover.
  QRectF card = QRectF(rect()).adjusted(2, kLift + 2, -2, -2);
  card.translate(0, -kLift * hover);
  if (hover > 0) {  // a shadow in the brand colour
    for (int i = 6; i >= 1; --i) {
      QColor shadow = brand;
      shadow.setAlphaF(0.035 * hover);
      painter.setPen(Qt::NoPen);
      painter.setBrush(shadow);
      painter.drawRoundedRect(card.adjusted(-i, -i + 4, i, i + 4), 16 + i, 16 + i);
    }
  }
  const QColor fill = mix(Qt::white, brand, on);
  QColor border = mix(Theme::color(Theme::Role::OutlineVariant), brand.darker(120), std::max(hover, on));
  if (hasFocus()) border = brand;
  painter.setPen(QPen(border, hasFocus() ? 2.0 : 1.0));
  painter.setBrush(fill);
  painter.drawRoundedRect(card, 16, 16);

  const int step = HomeLayout::cardSizeStep(_windowWidth);
  int iconSize = kIconSizes[step];
  int labelSize = kLabelSizes[step];
  if (_kind == Kind::Toggle) {
    iconSize = HomeLayout::largeToggleCard(_windowWidth) ? 40 : 32;
    labelSize = HomeLayout::largeToggleCard(_windowWidth) ? 14 : 12;
  }
  const double grow = _kind == Kind::Toggle ? 1.0 + 0.1 * on : 1.0 + 0.08 * hover;
  const QColor ink = mix(brand, Qt::white, on);

  QFont labelFont = font();
  labelFont.setPixelSize(labelSize);
  labelFont.setWeight(QFont::DemiBold);
  const QFontMetricsF metrics(labelFont);
  const double textWidth = card.width() - 16;
  // Up to two lines; the second is cut with an ellipsis.
  QStringList lines;
  QTextLayout layout(_label, labelFont);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(textWidth);
    if (lines.size() == 1) {
      // The second line is given the whole rest of the label, not just what fits, so the ellipsis
      // appears when text is left over.
      lines << metrics.elidedText(_label.mid(line.textStart()), Qt::ElideRight, textWidth);
      break;
    }
    lines << _label.mid(line.textStart(), line.textLength()).trimmed();
  }
  layout.endLayout();

  const double iconPx = iconSize * grow;
  // Icon, an 8 px gap and the text lines are centred as one block. A 46 px icon grows to 49.68 at
  // full hover, and its font is set to 49.
  const double blockHeight = iconPx + 8 + lines.size() * metrics.height();
  double y = card.center().y() - blockHeight / 2;
  painter.setFont(Theme::iconFont(static_cast<int>(iconPx)));
  painter.setPen(ink);
  painter.drawText(QRectF(card.left(), y, card.width(), iconPx), Qt::AlignCenter, _iconName);
  y += iconPx + 8;
  painter.setFont(labelFont);
  painter.setPen(_kind == Kind::Toggle ? mix(Theme::nearBlack(), Qt::white, on) : Theme::nearBlack());
  for (const QString& line : lines) {
    painter.drawText(QRectF(card.left() + 8, y, textWidth, metrics.height()), Qt::AlignCenter, line);
    y += metrics.height();
  }
}

}  // namespace zemlora
