/*
 * Ties the cards to the list view: createEditor() makes a card and passes its signals on,
 * setEditorData() fills it from the model and sizeHint() measures it for the row. Both
 * measurements use the viewport's width, so a height compared in one is the height given out by
 * the other.
 */
#include "ui/work/work_card_delegate.h"

#include <QAbstractItemView>

#include "core/work/work_list_model.h"
#include "ui/work/work_card.h"

namespace zemlora {

namespace {

constexpr int kCollapsedGuess = 100;

}  // namespace

WorkCardDelegate::WorkCardDelegate(QAbstractItemView* view) : QStyledItemDelegate(view), _view(view) {}

QWidget* WorkCardDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const {
  auto* card = new WorkCard(parent);
  connect(card, &WorkCard::expandToggled, this, &WorkCardDelegate::expandToggled);
  connect(card, &WorkCard::menuRequested, this, &WorkCardDelegate::menuRequested);
  connect(card, &WorkCard::statusToggled, this, &WorkCardDelegate::statusToggled);
  return card;
}

void WorkCardDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* card = qobject_cast<WorkCard*>(editor);
  const auto* model = qobject_cast<const WorkListModel*>(index.model());
  if (!card || !model) return;
  // The height is taken before and after the refill, so the view is told to lay out its rows again
  // only if it changed, as when a card expands.
  const int before = card->heightForWidth(_view->viewport()->width());
  card->setRecord(model->record(index.row()), index.data(WorkListModel::ExpandedRole).toBool());
  if (card->heightForWidth(_view->viewport()->width()) != before)
    emit const_cast<WorkCardDelegate*>(this)->sizeHintChanged(index);
}

void WorkCardDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  editor->setGeometry(option.rect);
}

QSize WorkCardDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const {
  const int width = _view->viewport()->width();
  auto* card = qobject_cast<WorkCard*>(_view->indexWidget(index));
  // A row is measured before its card exists; the guess holds until then.
  if (!card) return QSize(width, kCollapsedGuess);
  const int height = card->hasHeightForWidth() ? card->heightForWidth(width) : card->sizeHint().height();
  return QSize(width, height);
}

}  // namespace zemlora
