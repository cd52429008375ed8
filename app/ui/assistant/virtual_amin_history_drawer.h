#pragma once

#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "ui/shell/shell.h"

class QListView;
class QPushButton;

class QStackedWidget;
class QToolButton;

namespace zemlora {

class ChatHistoryListModel;
class ChatStore;
class MemoryUsageBar;
class OverlayEntry;

// The assistant's chat history, laid over the screen from its end side: every stored chat, pinned
// first and the latest answered first, the open chat marked; a chat opens with a click or Enter,
// and its menu (the dots, a right click, the menu key or Shift+F10) pins, renames or deletes it;
// Delete deletes the chat at once. "Delete All" asks first. The list and the storage bar follow
// the chat box.
class VirtualAminHistoryDrawer : public QWidget {
  Q_OBJECT
public:
  static constexpr int kWidth = 320;

  VirtualAminHistoryDrawer(Shell shell, ChatStore& store, QString currentId, QWidget* parent = nullptr);

  QListView* list() const { return _list; }
  ChatHistoryListModel* model() const { return _model; }
  MemoryUsageBar* usageBar() const { return _usage; }
  QToolButton* deleteAllButton() const { return _deleteAll; }
  bool showsEmptyText() const;
  // The rename or delete-all dialog while one is open.
  QWidget* dialog() const;
  // A chat's menu while it is open.
  QMenu* menu() const { return _menu; }

  void openChat(int row);
  void togglePin(int row);
  void askRename(int row);
  void deleteChat(int row);
  void askDeleteAll();
  // The chat's menu at `globalPos` (under the row when none is given).
  void showMenu(int row, QPoint globalPos = {});

signals:
  // A chat was chosen; the drawer is done.
  void chatChosen(const QString& id);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* dialogFrame(const QString& title, QWidget* middle, QPushButton* cancel, QPushButton* confirm);
  void closeDialog();
  void refreshed();

  Shell _shell;
  ChatStore& _store;
  QString _currentId;
  ChatHistoryListModel* _model;
  QListView* _list;
  QStackedWidget* _body;
  QWidget* _empty;
  MemoryUsageBar* _usage;
  QToolButton* _deleteAll;
  QPointer<OverlayEntry> _dialog;
  QPointer<QMenu> _menu;
  QString _focusId;
};

}  // namespace zemlora
