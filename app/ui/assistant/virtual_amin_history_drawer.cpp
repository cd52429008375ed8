/*
 * Builds the chat list panel and turns clicks, keys and menu entries into changes of the chat
 * store. The row methods look up a chat's id in the list model and hand that id to the store. The
 * model's refreshed signal then updates the storage bar, swaps the list for the empty text and
 * puts the keyboard on a row. _focusId carries the wanted chat from an action to that refresh, so
 * it is set before the store is changed. Opening a chat only emits chatChosen; closing the drawer
 * is left to the receiver.
 */
#include "ui/assistant/virtual_amin_history_drawer.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/assistant/chat_history_list_model.h"
#include "core/assistant/chat_store.h"
#include "ui/assistant/assistant_dialog.h"
#include "ui/assistant/chat_history_delegate.h"
#include "ui/assistant/memory_usage_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

// The store is kept by reference and must outlive the drawer.
VirtualAminHistoryDrawer::VirtualAminHistoryDrawer(Shell shell, ChatStore& store, QString currentId, QWidget* parent)
    : QWidget(parent), _shell(shell), _store(store), _currentId(std::move(currentId)) {
  setObjectName(QStringLiteral("virtualAminHistoryDrawer"));
  setAccessibleName(QStringLiteral("Chat History"));
  // A QWidget subclass paints its stylesheet background only with this attribute set.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#virtualAminHistoryDrawer { background: white; }"
                               "#drawerHeader { background: %1; }"
                               "#drawerHeader QLabel#drawerTitle { color: white; font-weight: bold; }"
                               "QToolButton#deleteAllChats { color: white; border: none; background: transparent;"
                               " border-radius: 8px; padding: 2px; }"
                               "QToolButton#deleteAllChats:hover, QToolButton#deleteAllChats:focus"
                               " { background: rgba(255, 255, 255, 40); }"
                               "QLabel#noChats { color: %2; }")
                    .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::SecondaryText))));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("drawerHeader"));
  header->setAttribute(Qt::WA_StyledBackground, true);
  auto* headerColumn = new QVBoxLayout(header);
  headerColumn->setContentsMargins(16, 20, 12, 16);
  headerColumn->setSpacing(12);
  auto* headerRow = new QHBoxLayout;
  auto* logo = new QLabel(header);
  logo->setPixmap(Theme::logoBadge(_shell.context.logoFile(), 40));
  logo->setAccessibleName(QStringLiteral("Zemlora"));
  headerRow->addWidget(logo);
  auto* title = new QLabel(QStringLiteral("Chat History"), header);
  title->setObjectName(QStringLiteral("drawerTitle"));
  title->setAccessibleName(title->text());
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
  title->setFont(titleFont);
  headerRow->addWidget(title, 1);
  _deleteAll = new QToolButton(header);
  _deleteAll->setObjectName(QStringLiteral("deleteAllChats"));
  _deleteAll->setText(QStringLiteral("Delete All"));
  _deleteAll->setAccessibleName(QStringLiteral("Delete All"));
  _deleteAll->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  {
    // The red delete mark on its light-red disc.
    QPixmap disc(64, 64);
    // A new pixmap starts with undefined content, so it is cleared before the disc is drawn.
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::color(Theme::Role::DangerTint));
    painter.drawEllipse(QRect(0, 0, 64, 64));
    // The 32 pixel mark is centred on the 64 pixel disc: (64 - 32) / 2 = 16 from each edge.
    painter.drawPixmap(16, 16, Theme::icon(QStringLiteral("delete"), Theme::color(Theme::Role::Danger), 32).pixmap(32, 32));
    // Painting ends before the icon takes its copy of the pixmap.
    painter.end();
    _deleteAll->setIcon(QIcon(disc));
  }
  _deleteAll->setIconSize(QSize(32, 32));
  _deleteAll->setCursor(Qt::PointingHandCursor);
  QFont caption = _deleteAll->font();
  caption.setPointSizeF(caption.pointSizeF() * 0.8);
  _deleteAll->setFont(caption);
  EnterKeyPress::install(_deleteAll);
  connect(_deleteAll, &QToolButton::clicked, this, &VirtualAminHistoryDrawer::askDeleteAll);
  headerRow->addWidget(_deleteAll);
  headerColumn->addLayout(headerRow);
  _usage = new MemoryUsageBar(header);
  headerColumn->addWidget(_usage);
  layout->addWidget(header);

  _model = new ChatHistoryListModel(_store, _currentId, this);
  _list = new QListView(this);
  _list->setObjectName(QStringLiteral("chatHistoryList"));
  _list->setAccessibleName(QStringLiteral("Chats"));
  _list->setModel(_model);
  _list->setItemDelegate(new ChatHistoryDelegate(_list));
  _list->setFrameShape(QFrame::NoFrame);
  _list->setMouseTracking(true);
  // The view takes one row's size for all of them, which holds only while the delegate gives every
  // row the same height.
  _list->setUniformItemSizes(true);
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setSelectionMode(QAbstractItemView::SingleSelection);
  _list->setCursor(Qt::PointingHandCursor);
  _list->setContextMenuPolicy(Qt::DefaultContextMenu);
  // Keys arrive at the list itself but mouse events at its viewport, so eventFilter has to watch
  // both.
  _list->installEventFilter(this);
  _list->viewport()->installEventFilter(this);
  auto* empty = new QLabel(QStringLiteral("No chats yet"), this);
  empty->setAlignment(Qt::AlignCenter);
  _empty = empty;
  _empty->setObjectName(QStringLiteral("noChats"));
  _empty->setAccessibleName(QStringLiteral("No chats yet"));
  _body = new QStackedWidget(this);
  _body->addWidget(_list);
  _body->addWidget(_empty);
  layout->addWidget(_body, 1);

  connect(_model, &ChatHistoryListModel::refreshed, this, &VirtualAminHistoryDrawer::refreshed);
  // The connection reports only later refreshes, so the first one is run by hand. It also picks
  // the page before a current row is chosen.
  refreshed();
  const int current = _model->rowOf(_currentId);
  // Starts on the open chat, or on the first row when rowOf finds no row for it.
  _list->setCurrentIndex(_model->index(current >= 0 ? current : 0));
  setTabOrder(_deleteAll, _list);
}

bool VirtualAminHistoryDrawer::showsEmptyText() const { return _body->currentWidget() == _empty; }

// _dialog is a QPointer, so this gives null once the overlay entry has been deleted.
QWidget* VirtualAminHistoryDrawer::dialog() const { return _dialog ? _dialog->content() : nullptr; }

void VirtualAminHistoryDrawer::refreshed() {
  _usage->setUsedCharacters(_store.usedCharacters());
  const bool empty = _model->rowCount() == 0;
  // Read before the page changes, because hiding the list takes the focus away from it.
  const bool listHadFocus = _list->hasFocus();
  _body->setCurrentWidget(empty ? _empty : _list);
  if (empty) {
    // The hidden list can't hold the keyboard, and Delete All is the control that stays on view.
    if (listHadFocus) _deleteAll->setFocus(Qt::OtherFocusReason);
    return;
  }
  // The keyboard stays on the chat it was on, or on the one now in its place.
  int row = _model->rowOf(_focusId);
  // When the wanted chat has no row, the current row number is kept within the list: with 3 chats
  // left, 5 becomes 2 and -1 becomes 0. The return above matters here, as an empty list would give
  // std::clamp an upper bound below its lower one.
  if (row < 0) row = std::clamp(_list->currentIndex().row(), 0, _model->rowCount() - 1);
  _list->setCurrentIndex(_model->index(row));
}

void VirtualAminHistoryDrawer::openChat(int row) {
  if (row < 0 || row >= _model->rowCount()) return;
  emit chatChosen(_model->summary(row).id);
}

// The menu calls this with the result of rowOf, which is negative for a chat that is gone; the
// range check turns that into no action. Pinning can move the chat to another row, so its id is
// remembered for refreshed() to find it again.
void VirtualAminHistoryDrawer::togglePin(int row) {
  if (row < 0 || row >= _model->rowCount()) return;
  _focusId = _model->summary(row).id;
  _store.togglePin(_focusId);
}

// Deletes without asking. Of three chats, deleting row 0 or 1 sends the keyboard to the chat below
// and deleting row 2 sends it to row 1. Deleting a lone chat leaves _focusId alone, since
// refreshed() returns before using it when the list is empty.
void VirtualAminHistoryDrawer::deleteChat(int row) {
  if (row < 0 || row >= _model->rowCount()) return;
  const QString id = _model->summary(row).id;
  // The keyboard moves on to the chat below (or above, for the last one).
  if (row + 1 < _model->rowCount()) _focusId = _model->summary(row + 1).id;
  else if (row > 0) _focusId = _model->summary(row - 1).id;
  _store.remove(id);
  _shell.overlays.showSnackBar(QStringLiteral("Chat deleted"), Theme::brand(), 4000);
}

// Shared by both dialogs: wires Cancel and Escape to closeDialog and keeps the overlay entry in
// _dialog. The confirm button is left for the caller to connect.
QWidget* VirtualAminHistoryDrawer::dialogFrame(const QString& title, QWidget* middle, QPushButton* cancel,
                                               QPushButton* confirm) {
  QWidget* content = AssistantDialog::content(title, middle, {cancel, confirm});
  connect(cancel, &QPushButton::clicked, this, &VirtualAminHistoryDrawer::closeDialog);
  // These dialogs change stored data: an outside click leaves them open, Escape cancels.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), content, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // The shortcut's context is the dialog and its children, so it fires only while the keyboard is
  // in there.
  connect(escape, &QShortcut::activated, this, &VirtualAminHistoryDrawer::closeDialog);
  _dialog = _shell.overlays.showDialog(content, false);
  return content;
}

// Clears _dialog at once, so dialog() gives null even if the entry itself is deleted later. The
// keyboard goes back to the list, or to Delete All when the empty text has replaced it.
void VirtualAminHistoryDrawer::closeDialog() {
  if (_dialog) _dialog->close();
  _dialog = nullptr;
  if (showsEmptyText()) _deleteAll->setFocus(Qt::OtherFocusReason);
  else _list->setFocus(Qt::OtherFocusReason);
}

void VirtualAminHistoryDrawer::askRename(int row) {
  if (row < 0 || row >= _model->rowCount()) return;
  // The id is held for the save, because rows can shift while the dialog is open, and in _focusId
  // so that the refresh after a rename returns to this chat.
  const QString id = _focusId = _model->summary(row).id;
  auto* field = new QLineEdit(_model->summary(row).title);
  field->setObjectName(QStringLiteral("chatNameField"));
  field->setPlaceholderText(QStringLiteral("Enter chat name"));
  field->setAccessibleName(QStringLiteral("Chat name"));
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("updateLater"));
  auto* save = new QPushButton(QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("updateNow"));
  dialogFrame(QStringLiteral("Rename Chat"), field, cancel, save);
  // The text is read before closeDialog, as the field is part of the dialog being closed.
  const auto accept = [this, id, field] {
    _store.rename(id, field->text());  // a name of only blanks changes nothing
    closeDialog();
  };
  connect(save, &QPushButton::clicked, this, accept);
  connect(field, &QLineEdit::returnPressed, this, accept);
  // With the old name selected, typing replaces it. The focus is set only now that dialogFrame has
  // put the field in the shown dialog.
  field->selectAll();
  field->setFocus(Qt::OtherFocusReason);
}

void VirtualAminHistoryDrawer::askDeleteAll() {
  auto* text = new QLabel(QStringLiteral("Every chat in the history will be deleted. This cannot be undone."));
  text->setObjectName(QStringLiteral("noticeBody"));
  text->setWordWrap(true);
  text->setAccessibleName(text->text());
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("updateLater"));
  auto* confirm = new QPushButton(QStringLiteral("Delete All"));
  confirm->setObjectName(QStringLiteral("dialogDanger"));
  dialogFrame(QStringLiteral("Delete all chats?"), text, cancel, confirm);
  // The store is emptied before the dialog closes, so closeDialog can already see the empty page
  // when it decides where the keyboard goes.
  connect(confirm, &QPushButton::clicked, this, [this] {
    _store.clear();
    closeDialog();
    _shell.overlays.showSnackBar(QStringLiteral("All chats deleted"), Theme::color(Theme::Role::Danger), 4000);
  });
  // The keyboard starts on Cancel, so a key pressed out of habit doesn't delete everything.
  cancel->setFocus(Qt::OtherFocusReason);
}

void VirtualAminHistoryDrawer::showMenu(int row, QPoint globalPos) {
  if (row < 0 || row >= _model->rowCount()) return;
  const ChatStore::Summary chat = _model->summary(row);
  // One menu at a time. Each is deleted when it closes, and the QPointer _menu then turns null.
  if (_menu) _menu->close();
  auto* menu = new QMenu(this);
  _menu = menu;
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(QStringLiteral("Actions for ") + chat.title);
  const QColor ink = Theme::nearBlack();
  QAction* pin = menu->addAction(Theme::icon(chat.pinned ? QStringLiteral("push_pin") : QStringLiteral("keep"), ink, 20),
                                 chat.pinned ? QStringLiteral("Unpin chat") : QStringLiteral("Pin chat"));
  QAction* rename = menu->addAction(Theme::icon(QStringLiteral("edit"), ink, 20), QStringLiteral("Rename"));
  QAction* remove = menu->addAction(Theme::icon(QStringLiteral("delete"), Theme::color(Theme::Role::Danger), 20),
                                    QStringLiteral("Delete"));
  const QString id = chat.id;
  // The row may have moved by the time an entry is chosen: act on the chat, not the row.
  connect(pin, &QAction::triggered, this, [this, id] { togglePin(_model->rowOf(id)); });
  connect(rename, &QAction::triggered, this, [this, id] { askRename(_model->rowOf(id)); });
  connect(remove, &QAction::triggered, this, [this, id] { deleteChat(_model->rowOf(id)); });
  // A default QPoint is (0, 0) and counts as no position given. The menu then opens at the lower
  // left of the row's dots, mapped from viewport to screen coordinates.
  if (globalPos.isNull()) {
    const QRect rect = _list->visualRect(_model->index(row));
    globalPos = _list->viewport()->mapToGlobal(ChatHistoryDelegate::menuRect(rect).bottomLeft());
  }
  // popup() returns at once, so the entries fire after this method has ended; that is why they
  // capture the id by value.
  menu->popup(globalPos);
}

bool VirtualAminHistoryDrawer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list->viewport()) {
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QModelIndex index = _list->indexAt(mouse->position().toPoint());
      // Other buttons and clicks below the last row go on to the view.
      if (mouse->button() != Qt::LeftButton || !index.isValid()) return false;
      if (ChatHistoryDelegate::menuRect(_list->visualRect(index)).contains(mouse->position().toPoint()))
        showMenu(index.row(), mouse->globalPosition().toPoint());
      else
        openChat(index.row());
      return true;
    }
    if (event->type() == QEvent::ContextMenu) {
      auto* menuEvent = static_cast<QContextMenuEvent*>(event);
      // A right click means the row under the pointer. From the keyboard it is the current row,
      // and the null point passed below makes showMenu place the menu under it.
      const QModelIndex index = menuEvent->reason() == QContextMenuEvent::Mouse ? _list->indexAt(menuEvent->pos())
                                                                                : _list->currentIndex();
      if (index.isValid()) showMenu(index.row(), menuEvent->reason() == QContextMenuEvent::Mouse ? menuEvent->globalPos() : QPoint());
      return true;
    }
  }
  if (watched == _list && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    const int row = _list->currentIndex().row();
    // Without a current row there is no chat to act on, so the key goes on to the list.
    if (row < 0) return false;
    switch (key->key()) {
      case Qt::Key_Return:
      case Qt::Key_Enter:
      // Handled keys return true, which keeps the view from also acting on them with its own
      // selection or activation.
      case Qt::Key_Space: openChat(row); return true;
      case Qt::Key_Delete: deleteChat(row); return true;
      case Qt::Key_Menu: showMenu(row); return true;
      case Qt::Key_F10:
        if (key->modifiers() & Qt::ShiftModifier) {
          showMenu(row);
          return true;
        }
        // F10 without Shift is not ours and takes the normal path.
        break;
      default: break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
