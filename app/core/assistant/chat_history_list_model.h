#pragma once

#include <QAbstractListModel>
#include <QList>

#include "core/assistant/chat_store.h"
#include "quarn/change_notifier.h"

namespace zemlora {

// The history drawer's list: every stored chat with lines, pinned first and the latest answered
// first, the open chat marked. It follows the chat box: changes made anywhere show on the next
// turn of the event loop (many changes at once are taken together).
class ChatHistoryListModel : public QAbstractListModel {
  Q_OBJECT
public:
  enum Role { IdRole = Qt::UserRole + 1, PinnedRole, CurrentRole };

  ChatHistoryListModel(ChatStore& store, QString currentId, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  const ChatStore::Summary& summary(int row) const { return _rows[row]; }
  int rowOf(const QString& id) const;
  // Reads the box again now.
  void refresh();

signals:
  // The list was read again (also after the usage changed).
  void refreshed();

private:
  ChatStore& _store;
  QString _currentId;
  QList<ChatStore::Summary> _rows;
  quarn::ChangeNotifier::Subscription _subscription;
  bool _refreshPosted = false;
};

}  // namespace zemlora
