/*
 * Lays out a clickable card from child labels and paints its rounded ground beneath them. The
 * constructor fixes icon, colours and layout but leaves the texts empty until setTexts() fills
 * them. A mouse release and the Return, Enter and Space keys end in clicked(), and what follows is
 * up to the receiver.
 */
#include "ui/home/wide_card.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "ui/home/home_card_accessible.h"
#include "ui/kit/theme.h"

namespace zemlora {

WideCard::WideCard(const QString& iconName, bool filled, QWidget* parent) : QWidget(parent), _filled(filled) {
  HomeCardAccessible::install();
  setCursor(Qt::PointingHandCursor);
  setFocusPolicy(Qt::StrongFocus);
  const QColor ink = filled ? QColor(Qt::white) : Theme::brand();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(18, 14, 14, 14);
  row->setSpacing(14);
  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(iconName, ink, 34).pixmap(34, 34));
  row->addWidget(icon);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  _title = new QLabel(this);
  _subtitle = new QLabel(this);
  _subtitle->setWordWrap(true);
  QFont titleFont = _title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.2);
  titleFont.setBold(true);
  _title->setFont(titleFont);
  // The property and the object names are what a style sheet can select on; set here, they are in
  // place before the card is first shown.
  setProperty("filledCard", filled);
  _title->setObjectName(QStringLiteral("wideCardTitle"));
  _subtitle->setObjectName(QStringLiteral("wideCardSubtitle"));
  texts->addWidget(_title);
  texts->addWidget(_subtitle);
  row->addLayout(texts, 1);
  auto* arrow = new QLabel(this);
  arrow->setPixmap(Theme::icon(QStringLiteral("arrow_forward_ios"), ink, 18).pixmap(18, 18));
  row->addWidget(arrow);
}

void WideCard::setTexts(const QString& title, const QString& subtitle) {
  _title->setText(title);
  _subtitle->setText(subtitle);
  setAccessibleName(title);
  setAccessibleDescription(subtitle);
}

void WideCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(_filled ? Qt::NoPen : QPen(hasFocus() ? Theme::brand() : Theme::color(Theme::Role::OutlineVariant), hasFocus() ? 2 : 1));
  // A ring in the brand colour would vanish against the brand fill, so a filled card shows focus
  // in near black.
  if (_filled && hasFocus()) painter.setPen(QPen(Theme::nearBlack(), 2));
  painter.setBrush(_filled ? Theme::brand() : QColor(Qt::white));
  painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 16, 16);
}

// The labels let mouse events through to the card, and Qt delivers a release to where the press
// began, so a drag that ends outside is dropped by the rect check.
void WideCard::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void WideCard::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
    emit clicked();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace zemlora
