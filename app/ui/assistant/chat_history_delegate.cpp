/*
 * Paints a saved chat as a rounded card of fixed height, with a round mark at the left, a menu
 * sign at the right and the title between them. Selection and pin come from the model's roles,
 * hover and focus from the view's option. The parts are placed from the edges inwards, so the
 * title gets whatever width the menu and an optional pin leave.
 */
#include "ui/assistant/chat_history_delegate.h"

#include <QPainter>

#include "core/assistant/chat_history_list_model.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {
constexpr int kMargin = 8;
constexpr int kMark = 36;
}  // namespace

QSize ChatHistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), kHeight};
}

// The card's own margins are repeated here and must match those in paint, which draws the menu
// sign in this rectangle; otherwise the sign would drift from the card's edge.
QRect ChatHistoryDelegate::menuRect(const QRect& rowRect) {
  const QRect card = rowRect.adjusted(kMargin, 4, -kMargin, -4);
  return {card.right() - kMenuWidth, card.top(), kMenuWidth, card.height()};
}

void ChatHistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const bool current = index.data(ChatHistoryListModel::CurrentRole).toBool();
  const bool pinned = index.data(ChatHistoryListModel::PinnedRole).toBool();
  const QRectF card = QRectF(option.rect).adjusted(kMargin, 4, -kMargin, -4);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  QColor fill = Theme::color(current ? Theme::Role::ChatUserBubble : Theme::Role::ChatAminBubble);
  // The current chat keeps its colour under the mouse; only the others show the hover tint.
  if (!current && (option.state & QStyle::State_MouseOver)) fill = Theme::color(Theme::Role::HoverTint);
  painter->setBrush(fill);
  painter->setPen(current ? QPen(Theme::brand(), 1.2) : Qt::NoPen);
  painter->drawRoundedRect(card, 12, 12);
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(Theme::color(Theme::Role::BrandDeep), 2, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    // Inset by 2 with the radius cut from 12 to 10, so the dashed focus ring runs parallel to the
    // card's edge and stays apart from the current chat's solid border.
    painter->drawRoundedRect(card.adjusted(2, 2, -2, -2), 10, 10);
  }

  const QRectF mark(card.left() + 10, card.center().y() - kMark / 2.0, kMark, kMark);
  painter->setPen(Qt::NoPen);
  painter->setBrush(Theme::color(Theme::Role::KeyTint));
  painter->drawEllipse(mark);
  painter->setFont(Theme::iconFont(20));
  painter->setPen(Theme::brand());
  painter->drawText(mark, Qt::AlignCenter, QStringLiteral("chat_bubble_outline"));

  const QRect menu = menuRect(option.rect);
  painter->setFont(Theme::iconFont(22));
  painter->setPen(Theme::nearBlack());
  painter->drawText(menu, Qt::AlignCenter, QStringLiteral("more_vert"));
  // The right limit for the title, moved further left by a pin. With the menu at 240 it is 236; a
  // pin then covers 214 to 236 and the limit becomes 210. The title's rectangle must therefore be
  // worked out after the pin.
  int titleRight = menu.left() - 4;
  if (pinned) {
    const QRect pin(titleRight - 22, menu.top(), 22, menu.height());
    painter->setFont(Theme::iconFont(18));
    painter->setPen(Theme::brand());
    painter->drawText(pin, Qt::AlignCenter, QStringLiteral("push_pin"));
    titleRight = pin.left() - 4;
  }

  QFont titleFont = option.font;
  titleFont.setWeight(current ? QFont::Bold : QFont::Medium);
  painter->setFont(titleFont);
  painter->setPen(Theme::nearBlack());
  // In a row starting at 0 the mark ends at 54, so the title starts at 66; with a limit of 210 it
  // gets 210 - 54 - 12 = 144 pixels.
  const QRect titleRect(static_cast<int>(mark.right()) + 12, static_cast<int>(card.top()),
                        titleRight - static_cast<int>(mark.right()) - 12, static_cast<int>(card.height()));
  const QString title = index.data(Qt::DisplayRole).toString().simplified();  // one line
  // The text is shortened with the painter's current metrics, so the title font, bold or medium,
  // must be set before this.
  painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                    painter->fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
  // The view paints its rows with a shared painter, so pen, brush and font must not leak into the
  // next row.
  painter->restore();
}

}  // namespace zemlora
