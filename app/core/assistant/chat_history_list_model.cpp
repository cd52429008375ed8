/*
 * Serves a snapshot of the stored chats to a list view. The constructor fills the rows and watches
 * the box; a change there leads, through a posted refresh, to a new read of all summaries inside a
 * model reset. Row numbers therefore hold only until the next refresh, and rowOf finds a chat
 * again by its id.
 */
#include "core/assistant/chat_history_list_model.h"

#include <QPointer>
#include <QTimer>

#include "quarn/box_impl.h"

namespace zemlora {

ChatHistoryListModel::ChatHistoryListModel(ChatStore& store, QString currentId, QObject* parent)
    : QAbstractListModel(parent), _store(store), _currentId(std::move(currentId)) {
  _rows = _store.summaries();
  _subscription = _store.box().watch([this](const quarn::BoxEvent&) {
    // Only the first change of a burst posts a timer; the flag makes the others return until that
    // timer has run.
    if (std::exchange(_refreshPosted, true)) return;
    QTimer::singleShot(0, this, [this] {
      // Cleared before reading, so a change that arrives during the refresh posts another one.
      _refreshPosted = false;
      refresh();
    });
  });
}

int ChatHistoryListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(_rows.size());
}

QVariant ChatHistoryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _rows.size()) return {};
  const ChatStore::Summary& row = _rows[index.row()];
  switch (role) {
    case Qt::DisplayRole: return row.title;
    case Qt::ToolTipRole: return row.title;
    case Qt::AccessibleTextRole: {
      QString text = row.title;
      if (row.pinned) text += QStringLiteral(", pinned");
      if (row.id == _currentId) text += QStringLiteral(", open");
      return text;
    }
    case IdRole: return row.id;
    case PinnedRole: return row.pinned;
    case CurrentRole: return row.id == _currentId;
    default: return {};
  }
}

int ChatHistoryListModel::rowOf(const QString& id) const {
  for (int row = 0; row < _rows.size(); ++row)
    if (_rows[row].id == id) return row;
  return -1;
}

void ChatHistoryListModel::refresh() {
  beginResetModel();
  _rows = _store.summaries();
  endResetModel();
  emit refreshed();
}

}  // namespace zemlora
