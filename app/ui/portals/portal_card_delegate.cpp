/*
 * Measures and paints one portal card from the model's roles, with no child widgets. sizeHint and
 * paint derive their fonts from the same option font and share the same margins, so the reserved
 * height fits what is drawn; a change to spacing in one must be made in the other.
 */
#include "ui/portals/portal_card_delegate.h"

#include <QPainter>
#include <QPainterPath>

#include "core/portals/online_portal_list_model.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QFont titleFont(const QFont& base) {
  QFont font = base;
  // Scaling works on the point size, so the base font must be one that is sized in points.
  font.setPointSizeF(base.pointSizeF() * 1.08);
  font.setWeight(QFont::Bold);
  return font;
}

QFont subtitleFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * 0.9);
  return font;
}

}  // namespace

QSize PortalCardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  const int text = QFontMetrics(titleFont(option.font)).height() + 4 + QFontMetrics(subtitleFont(option.font)).height();
  // The taller of icon and text sets the height. With a title 20 high and a subtitle 16 high, text
  // is 40, and the row is 10 + 28 + 40 = 78.
  return {option.rect.width(), 2 * kOuterMarginY + 2 * kPadding + std::max(kIconSize, text)};
}

void PortalCardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  // An item of 400 by 78 at the origin gives a card from x 12 to 388 and from y 5 to 73.
  const QRectF card = QRectF(option.rect).adjusted(kOuterMarginX, kOuterMarginY, -kOuterMarginX, -kOuterMarginY);
  const bool focused = option.state & QStyle::State_HasFocus;
  const bool hovered = option.state & QStyle::State_MouseOver;
  QPainterPath path;
  // The half-pixel inset centres a one-pixel outline on whole pixels, which keeps it sharp.
  path.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
  painter->fillPath(path, hovered ? Theme::color(Theme::Role::HoverTint) : QColor(Qt::white));
  painter->setPen(QPen(focused ? Theme::brand() : Theme::color(Theme::Role::CardBorder), focused ? 2 : 1));
  painter->drawPath(path);

  const int left = static_cast<int>(card.left()) + kPadding;
  const int centerY = static_cast<int>(card.center().y());
  painter->setFont(Theme::iconFont(kIconSize));
  painter->setPen(Theme::brand());
  const QRect iconRect(left, centerY - kIconSize / 2, kIconSize, kIconSize);
  painter->drawText(iconRect, Qt::AlignCenter, index.data(OnlinePortalListModel::IconGlyphRole).toString());
  const int markSize = 20;
  const QRect markRect(static_cast<int>(card.right()) - kPadding - markSize, centerY - markSize / 2, markSize, markSize);
  painter->setFont(Theme::iconFont(markSize));
  painter->setPen(Theme::color(Theme::Role::SecondaryText));
  painter->drawText(markRect, Qt::AlignCenter, QStringLiteral("open_in_new"));

  const QFont title = titleFont(option.font);
  const QFont subtitle = subtitleFont(option.font);
  const int textLeft = iconRect.right() + 14;
  // For that 400-wide item the icon spans 26 to 53, so text starts at 67; the mark starts at 354,
  // leaving 354 - 10 - 67 = 277. The floor of 10 keeps the width positive in a very narrow list.
  const int textWidth = std::max(10, markRect.left() - 10 - textLeft);
  const int titleHeight = QFontMetrics(title).height();
  const int subtitleHeight = QFontMetrics(subtitle).height();
  const int top = centerY - (titleHeight + 4 + subtitleHeight) / 2;
  painter->setFont(title);
  painter->setPen(Theme::brand());
  painter->drawText(QRect(textLeft, top, textWidth, titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(title).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textWidth));
  painter->setFont(subtitle);
  painter->setPen(Theme::color(Theme::Role::SecondaryText));
  painter->drawText(QRect(textLeft, top + titleHeight + 4, textWidth, subtitleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(subtitle).elidedText(index.data(OnlinePortalListModel::SubtitleRole).toString(),
                                                      Qt::ElideRight, textWidth));
  // The view uses one painter for its items, so the pen, font and render hint must not leak into
  // the next one.
  painter->restore();
}

}  // namespace zemlora
