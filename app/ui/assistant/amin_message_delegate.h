#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QTextLayout;

namespace zemlora {

// Paints a chat line as a bubble: the user's at the right on light green, the assistant's at the
// left on a paler green, at most 280 pixels wide, long words broken where they must be. Rows that
// hold a widget (a video card, the typing indicator) take that widget's size.
class AminMessageDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  static constexpr int kMaxBubbleWidth = 280;
  static constexpr int kPadding = 12;
  static constexpr int kRadius = 12;
  static constexpr int kSideMargin = 12;
  static constexpr int kGap = 4;

  explicit AminMessageDelegate(QAbstractItemView* view);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
  // The bubble around a laid-out text in a row: as wide as its widest line.
  static QRect bubbleRect(const QRect& rowRect, const QTextLayout& layout, bool user);
  static qreal naturalWidth(const QTextLayout& layout);
  int textWidth() const;
  // Lays `text` out in `width`; returns its height.
  static qreal layOut(QTextLayout& layout, int width);

  QAbstractItemView* _view;
};

}  // namespace zemlora
