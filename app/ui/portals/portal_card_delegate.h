#pragma once

#include <QStyledItemDelegate>

namespace zemlora {

// One portal as a card: its icon, the title in the brand colour, the subtitle in grey and an
// open-in-new mark at the end.
class PortalCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  static constexpr int kOuterMarginX = 12;
  static constexpr int kOuterMarginY = 5;
  static constexpr int kPadding = 14;
  static constexpr int kIconSize = 28;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace zemlora
