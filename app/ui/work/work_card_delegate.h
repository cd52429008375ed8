#pragma once

#include <QStyledItemDelegate>

#include "core/work/work_service.h"

class QAbstractItemView;

namespace zemlora {

// Gives every row of the work list a WorkCard as its persistent editor and sizes the row to it;
// the card draws itself, so the delegate paints nothing.
class WorkCardDelegate : public QStyledItemDelegate {
  Q_OBJECT
public:
  explicit WorkCardDelegate(QAbstractItemView* view);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const override {}

signals:
  void expandToggled(const QString& id);
  void menuRequested(const QString& id, QPoint globalPos);
  void statusToggled(const QString& id, WorkService::Status status, bool on);

protected:
  // Keys and focus changes belong to the card's own controls, not to an editing session.
  bool eventFilter(QObject*, QEvent*) override { return false; }

private:
  QAbstractItemView* _view;
};

}  // namespace zemlora
