#pragma once

#include <QStyledItemDelegate>

namespace zemlora {

// One chat in the history drawer: a chat-bubble mark, the title on one line, a pin mark when
// pinned and the menu's three dots; the open chat on a stronger green with a brand border.
class ChatHistoryDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  static constexpr int kHeight = 64;
  static constexpr int kMenuWidth = 40;

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  // Where the menu's dots are in a row.
  static QRect menuRect(const QRect& rowRect);
};

}  // namespace zemlora
