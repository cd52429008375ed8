/*
 * Measures and paints chat rows without keeping any layout between calls. For a text row, sizeHint
 * and paint each lay the text out again through layOut with the same textWidth and font, so the
 * height reserved is the height drawn; a change to one must be made in the other. Rows of other
 * kinds get only a size here, and their look is left to the widget set on the row.
 */
#include "ui/assistant/amin_message_delegate.h"

#include <cmath>

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

#include "core/assistant/amin_message_list_model.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

using Kind = AminMessageListModel::Kind;

Kind kindOf(const QModelIndex& index) { return static_cast<Kind>(index.data(AminMessageListModel::KindRole).toInt()); }

}  // namespace

AminMessageDelegate::AminMessageDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), _view(view) {}

// The wrapping width inside the bubble. A 400-pixel viewport leaves 376, capped at 280, less 24 of
// padding: 256. A 200-pixel one gives 176 - 24 = 152. The floor of 40 keeps the width positive in
// a very narrow view.
int AminMessageDelegate::textWidth() const {
  const int available = _view->viewport()->width() - 2 * kSideMargin;
  return std::max(40, std::min(kMaxBubbleWidth, available) - 2 * kPadding);
}

// Needs a layout that layOut has already filled. The minimum of 8 keeps a bubble visible for empty
// text.
qreal AminMessageDelegate::naturalWidth(const QTextLayout& layout) {
  qreal widest = 8;
  for (int i = 0; i < layout.lineCount(); ++i) widest = std::max(widest, layout.lineAt(i).naturalTextWidth());
  return widest;
}

qreal AminMessageDelegate::layOut(QTextLayout& layout, int width) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  qreal height = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    // The width must be set first: it breaks the line, and so decides its height and where the
    // next line starts.
    line.setLineWidth(width);
    line.setPosition(QPointF(0, height));
    height += line.height();
  }
  layout.endLayout();
  return height;
}

QSize AminMessageDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const int rowWidth = _view->viewport()->width();
  if (kindOf(index) != Kind::Text) {
    // Until the row has its widget, a fixed height stands in: 230 for a video, 52 for any other
    // kind.
    if (QWidget* widget = _view->indexWidget(index)) return {rowWidth, widget->sizeHint().height()};
    return {rowWidth, kindOf(index) == Kind::Video ? 230 : 52};
  }
  QTextLayout layout(index.data(Qt::DisplayRole).toString(), option.font);
  const qreal height = layOut(layout, textWidth());
  // Rounded up so that a fraction of a pixel is not cut off. A text 20 high, in a font no taller,
  // gives 20 + 24 + 8 = 52.
  return {rowWidth, static_cast<int>(std::ceil(std::max<qreal>(height, QFontMetricsF(option.font).height()))) +
                        2 * kPadding + 2 * kGap};
}

QRect AminMessageDelegate::bubbleRect(const QRect& rowRect, const QTextLayout& layout, bool user) {
  const int width = static_cast<int>(std::ceil(naturalWidth(layout))) + 2 * kPadding;
  const QRect inner = rowRect.adjusted(kSideMargin, kGap, -kSideMargin, -kGap);
  // QRect::right() is the last pixel inside, hence the + 1. In a row 400 wide from 0,
  // inner.right() is 387, so a bubble 100 wide starts at 288 and ends at 387.
  return QRect(user ? inner.right() - width + 1 : inner.left(), inner.top(), width, inner.height());
}

void AminMessageDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (kindOf(index) != Kind::Text) return;
  const bool user = index.data(AminMessageListModel::IsUserRole).toBool();
  QTextLayout layout(index.data(Qt::DisplayRole).toString(), option.font);
  layOut(layout, textWidth());
  const QRect bubble = bubbleRect(option.rect, layout, user);

  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  painter->setPen(Qt::NoPen);
  painter->setBrush(Theme::color(user ? Theme::Role::ChatUserBubble : Theme::Role::ChatAminBubble));
  painter->drawRoundedRect(bubble, kRadius, kRadius);
  if (option.state & QStyle::State_HasFocus) {
    painter->setPen(QPen(Theme::brand(), 1.5));
    painter->setBrush(Qt::NoBrush);
    // Inset by half the 1.5 pen width, so the focus outline stays inside the bubble.
    painter->drawRoundedRect(QRectF(bubble).adjusted(0.75, 0.75, -0.75, -0.75), kRadius, kRadius);
  }
  painter->setPen(Theme::nearBlack());
  layout.draw(painter, QPointF(bubble.left() + kPadding, bubble.top() + kPadding));
  painter->restore();
}

}  // namespace zemlora
