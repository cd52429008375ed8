#pragma once

#include <QStyledItemDelegate>

#include "core/history/history_list_model.h"

namespace zemlora {

// Paints one history card: a Material-like white card with the entry's title, time, inputs and
// results, or the partition card with its diagram. Sizes follow the view's width.
class HistoryCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit HistoryCardDelegate(const HistoryListModel& model, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  static constexpr int kOuterMargin = 8;  // around each card
  static constexpr int kPadding = 16;     // inside each card

private:
  struct Piece {
    enum Kind { Text, Divider, Diagram, InnerBox } kind = Text;
    QRect rect;
    QString text;
    QFont font;
    QColor color;
  };
  QList<Piece> layout(const HistoryListModel::Card& card, int width, const QFont& base) const;

  const HistoryListModel& _model;
};

}  // namespace zemlora
