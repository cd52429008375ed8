/*
 * Shows the saved projects as cards and carries out what their menus ask for.
 * BatwaraProjectListState holds the data; whenever it reports a change, showState throws the cards
 * away and builds new ones, so no card has to be updated in place. Rename and delete first go
 * through a dialog built by dialogFrame, and closeDialog must run before the state is changed.
 * _focusId ties these steps together: it remembers the project whose card gets the keyboard back
 * after a dialog or a rebuild. A confirmed deletion stays open to undo and doesn't depend on the
 * screen remaining open.
 */
#include "ui/partition/batwara_project_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/app/app_context.h"
#include "core/partition/batwara_project_list_state.h"
#include "core/partition/batwara_project_storage.h"
#include "core/undo/undo_decision.h"
#include "platform/settings.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/partition/batwara_project_card.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/screen_directory.h"
#include "ui/shell/undo_delete_banner.h"

namespace zemlora {

namespace {

// The parent may be null, as in askDelete, where the dialog's layout takes the label over.
QLabel* centred(const QString& text, const char* name, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QLatin1String(name));
  label->setAccessibleName(text);
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}

QLabel* iconLabel(const QString& name, const QColor& color, int size, QWidget* parent) {
  auto* icon = new QLabel(parent);
  icon->setPixmap(Theme::icon(name, color, size).pixmap(size, size));
  icon->setAlignment(Qt::AlignCenter);
  return icon;
}

}  // namespace

// The pages are added in a fixed order, loading, empty, list, because showState reaches the list
// page by its index 2. The state object is a child of the screen and goes with it.
BatwaraProjectListScreen::BatwaraProjectListScreen(Shell shell, QWidget* parent)
    : QWidget(parent), _shell(shell), _state(new BatwaraProjectListState(shell.context.partitionProjects(), this)) {
  setObjectName(QStringLiteral("batwaraProjectListScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new AppBar(QStringLiteral("Batwara Projects"), true, this);
  bar->setFixedHeight(70);
  auto* logo = new QLabel;
  logo->setPixmap(Theme::logoBadge(
      _shell.context.logoFile(), 44));
  logo->setContentsMargins(0, 0, 8, 0);
  bar->addLeading(logo);
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  _skippedNotice = new QLabel(this);
  _skippedNotice->setObjectName(QStringLiteral("countError"));
  _skippedNotice->setWordWrap(true);
  _skippedNotice->setContentsMargins(16, 8, 16, 0);
  _skippedNotice->hide();
  layout->addWidget(_skippedNotice);

  _pages = new QStackedWidget(this);
  _loading = new QWidget;
  auto* loadingLayout = new QVBoxLayout(_loading);
  auto* busy = new QProgressBar(_loading);
  // An empty range makes the bar show endless motion instead of a percentage.
  busy->setRange(0, 0);
  busy->setTextVisible(false);
  busy->setMaximumWidth(160);
  busy->setAccessibleName(QStringLiteral("Loading projects"));
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(busy, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);
  _pages->addWidget(_loading);

  _empty = new QWidget;
  auto* emptyLayout = new QVBoxLayout(_empty);
  emptyLayout->addStretch(1);
  emptyLayout->addWidget(iconLabel(QStringLiteral("folder_open"), Theme::color(Theme::Role::FaintText), 80, _empty));
  emptyLayout->addWidget(centred(QStringLiteral("No Batwara projects yet"), "emptyTitle", _empty));
  emptyLayout->addWidget(centred(QStringLiteral("Your saved AutoCAD projects will appear here"), "emptyDetail", _empty));
  emptyLayout->addStretch(2);
  _pages->addWidget(_empty);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  _listPage = new QWidget;
  _listPage->setObjectName(QStringLiteral("calculatorPage"));
  _cardsLayout = new QVBoxLayout(_listPage);
  _cardsLayout->setContentsMargins(12, 12, 12, 24);
  _cardsLayout->setSpacing(10);
  // The stretch stays the last item and pushes the cards to the top; showState inserts each card
  // just before it.
  _cardsLayout->addStretch(1);
  scroll->setWidget(_listPage);
  _pages->addWidget(scroll);
  layout->addWidget(_pages, 1);

  // Both signals are connected before load() starts, so no result of the loading can be missed.
  connect(_state, &BatwaraProjectListState::changed, this, &BatwaraProjectListScreen::showState);
  connect(_state, &BatwaraProjectListState::failed, this, [this](const QString& message) {
    _shell.overlays.showSnackBar(message, Theme::color(Theme::Role::Error), 4000);
  });
  showState();
  _state->load();
}

// Finds the cards through the widget tree instead of keeping a list, so a deleted card can't
// linger in one. Cards must therefore be direct children of _listPage. They come back in the order
// they were created, which is the order of the state's projects.
QList<BatwaraProjectCard*> BatwaraProjectListScreen::cards() const {
  return _listPage->findChildren<BatwaraProjectCard*>(Qt::FindDirectChildrenOnly);
}

bool BatwaraProjectListScreen::isShowingEmpty() const { return _pages->currentWidget() == _empty; }
bool BatwaraProjectListScreen::isShowingLoading() const { return _pages->currentWidget() == _loading; }

void BatwaraProjectListScreen::showState() {
  // Before the cards go: which one had the focus, so it gets it back.
  for (BatwaraProjectCard* card : cards())
    if (card->isAncestorOf(focusWidget())) _focusId = card->project()->id;
  // Read before the deletion below, since deleting the focused card moves the focus elsewhere.
  const bool hadFocus = isAncestorOf(focusWidget());
  // Deleted at once and not with deleteLater, because cards() is called again further down and
  // must find only the new ones.
  qDeleteAll(cards());

  QStringList skipped;
  for (const BatwaraProjectStorage::Skipped& s : _state->skipped()) skipped.append(s.fileName + QStringLiteral(" (") + s.reason + QLatin1Char(')'));
  QString notice;
  // A folder that can't be read takes precedence over single skipped files. The notice is set
  // before the early returns below, so it also appears above the empty page, for example when the
  // only project file is unreadable.
  if (!_state->loadError().isEmpty())
    notice = QStringLiteral("The project folder could not be read: ") + _state->loadError();
  else if (skipped.size() == 1)
    notice = QStringLiteral("1 project file could not be read and is not listed: ") + skipped.first();
  else if (skipped.size() > 1)
    notice = QStringLiteral("%1 project files could not be read and are not listed: ").arg(skipped.size()) +
             skipped.join(QStringLiteral("; "));
  _skippedNotice->setText(notice);
  _skippedNotice->setAccessibleName(notice);
  _skippedNotice->setVisible(!notice.isEmpty() && !_state->isLoading());

  // The loading page is for a first load only; a reload with projects already present leaves the
  // list on show.
  if (_state->isLoading() && _state->projects().isEmpty()) {
    _pages->setCurrentWidget(_loading);
    return;
  }
  if (_state->projects().isEmpty()) {
    _pages->setCurrentWidget(_empty);
    return;
  }
  _pages->setCurrentWidget(_pages->widget(2));
  BatwaraProjectCard* focusCard = nullptr;
  for (const std::shared_ptr<BatwaraProject>& project : _state->projects()) {
    auto* card = new BatwaraProjectCard(project, _listPage);
    // With three cards and the stretch, count() is 4, so the next card goes in at index 3, after
    // the cards and before the stretch.
    _cardsLayout->insertWidget(_cardsLayout->count() - 1, card);
    if (project->id == _focusId) focusCard = card;
    // The lambda holds its own shared pointer, so the project stays alive for as long as the
    // card's connection exists.
    connect(card, &BatwaraProjectCard::actionChosen, this, [this, project](BatwaraProjectCard::Action action) {
      switch (action) {
        case BatwaraProjectCard::Action::Open: open(project); break;
        case BatwaraProjectCard::Action::Rename: askRename(project); break;
        case BatwaraProjectCard::Action::TogglePin: _state->togglePin(project); break;
        case BatwaraProjectCard::Action::Delete: askDelete(project); break;
      }
    });
  }
  // The focus is moved only if it was on this screen before and no dialog is open, so a rebuild
  // can't pull the keyboard out of a rename in progress. If the remembered project is no longer
  // listed, the first card gets it.
  if (hadFocus && !_dialog) {
    if (focusCard) focusCard->openButton()->setFocus(Qt::OtherFocusReason);
    else if (!cards().isEmpty()) cards().first()->openButton()->setFocus(Qt::OtherFocusReason);
  }
  // The first card takes the keyboard when the screen gets it.
  setFocusProxy(cards().isEmpty() ? nullptr : cards().first()->openButton());
}

// The editor shares this project object instead of getting a copy of it.
void BatwaraProjectListScreen::open(const std::shared_ptr<BatwaraProject>& project) {
  _shell.navigator.push(Screens::partitionEditor(_shell, project->polygon, project));
}

// Builds the frame common to both dialogs and shows it. The buttons arrive without a parent and
// are taken over here; cancel is wired to closeDialog, while confirm is left for the caller to
// connect. Without an icon the title stays at the left instead of the centre.
QWidget* BatwaraProjectListScreen::dialogFrame(const QString& title, QWidget* icon, QPushButton* cancel,
                                               QPushButton* confirm, QWidget* middle) {
  auto* content = new QWidget;
  content->setMinimumWidth(340);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  if (icon) column->addWidget(icon, 0, Qt::AlignHCenter);
  auto* heading = new QLabel(title, content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  heading->setAccessibleName(title);
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 1.35);
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  column->addWidget(heading, 0, icon ? Qt::AlignHCenter : Qt::Alignment());
  column->addWidget(middle);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (QPushButton* button : {cancel, confirm}) {
    button->setParent(content);
    button->setAccessibleName(button->text());
    EnterKeyPress::install(button);
    buttons->addWidget(button);
  }
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, &BatwaraProjectListScreen::closeDialog);
  // These dialogs change stored data: an outside click leaves them open, Escape cancels.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), content, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  // The shortcut works only while the focus is inside the dialog, which is why askRename and
  // askDelete set the focus once the dialog is up.
  connect(escape, &QShortcut::activated, this, &BatwaraProjectListScreen::closeDialog);
  _dialogContent = content;
  _dialog = _shell.overlays.showDialog(content, false);
  return content;
}

// Can be called with no dialog open. Both pointers are cleared at once, so openDialog() returns
// null and a showState that follows may move the focus again. The keyboard goes to the card named
// by _focusId, or to the first card if that one is gone.
void BatwaraProjectListScreen::closeDialog() {
  if (_dialog) _dialog->close();
  _dialog = nullptr;
  _dialogContent = nullptr;
  if (!cards().isEmpty()) {
    BatwaraProjectCard* target = cards().first();
    for (BatwaraProjectCard* card : cards())
      if (card->project()->id == _focusId) target = card;
    target->openButton()->setFocus(Qt::OtherFocusReason);
  }
}

// Remembers the project for the focus, then asks for the new name. Save and Enter in the field
// share one handler, so both act alike.
void BatwaraProjectListScreen::askRename(const std::shared_ptr<BatwaraProject>& project) {
  _focusId = project->id;
  auto* fieldBox = new QWidget;
  auto* fieldColumn = new QVBoxLayout(fieldBox);
  fieldColumn->setContentsMargins(0, 0, 0, 0);
  auto* label = new QLabel(QStringLiteral("Project Name"), fieldBox);
  auto* field = new QLineEdit(project->name, fieldBox);
  field->setObjectName(QStringLiteral("fileNameField"));
  field->setAccessibleName(QStringLiteral("Project Name"));
  label->setBuddy(field);
  fieldColumn->addWidget(label);
  fieldColumn->addWidget(field);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("updateLater"));
  auto* save = new QPushButton(QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("updateNow"));
  dialogFrame(QStringLiteral("Rename Project"), nullptr, cancel, save, fieldBox);
  const auto accept = [this, project, field] {
    // Copied before closeDialog(), because the field belongs to the dialog that is about to close.
    const QString name = field->text();
    closeDialog();
    _state->rename(project, name);
  };
  connect(save, &QPushButton::clicked, this, accept);
  connect(field, &QLineEdit::returnPressed, this, accept);
  // With the old name selected, typing replaces it straight away.
  field->selectAll();
  field->setFocus(Qt::OtherFocusReason);
}

void BatwaraProjectListScreen::askDelete(const std::shared_ptr<BatwaraProject>& project) {
  _focusId = project->id;
  auto* text = centred(QStringLiteral("Delete \"") + project->name +
                           QStringLiteral("\"?\n\nYou can undo this action for 7 seconds."),
                       "noticeBody", nullptr);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("updateLater"));
  auto* remove = new QPushButton(QStringLiteral("Delete"));
  remove->setObjectName(QStringLiteral("dialogDanger"));
  dialogFrame(QStringLiteral("Delete Project"),
              iconLabel(QStringLiteral("delete_forever"), Theme::color(Theme::Role::Danger), 56, nullptr), cancel,
              remove, text);
  connect(remove, &QPushButton::clicked, this, [this, project] {
    closeDialog();
    deleteConfirmed(project);
  });
  // Cancel has the focus, so an Enter or Space pressed by habit doesn't delete.
  cancel->setFocus(Qt::OtherFocusReason);
}

// Deletes in two steps: beginDeletion marks the project, and the banner's callbacks then either
// finish the deletion or take it back. Id and name are copied so that the callbacks need neither
// the card nor the project object.
void BatwaraProjectListScreen::deleteConfirmed(const std::shared_ptr<BatwaraProject>& project) {
  const QString id = project->id;
  const QString name = project->name;
  _state->beginDeletion(id);
  // The storage and the overlays outlive this screen, so the deletion is carried out (or undone)
  // also when the user has left the list meanwhile.
  BatwaraProjectStorage& storage = _shell.context.partitionProjects();
  OverlayHost& overlays = _shell.overlays;
  // The state dies with the screen while the banner may still be up; the guarded pointer turns
  // null then, and the undo callback can tell.
  QPointer<BatwaraProjectListState> state(_state);
  UndoDeleteBanner::show(
      _shell,
      [&storage, &overlays, id, name] {
        // finishDeletion gets the storage and the id and needs no state object, so it also works
        // after the screen has gone. The storage is the context of the connection for the same
        // reason.
        QCoro::connect(BatwaraProjectListState::finishDeletion(storage, id), &storage,
                       [&overlays, name](const BatwaraProjectStorage::Outcome& outcome) {
                         if (!outcome.ok)
                           overlays.showSnackBar(QStringLiteral("\"%1\" could not be deleted: %2").arg(name, outcome.error),
                                                 Theme::color(Theme::Role::Error), 4000);
                       });
      },
      [&storage, state, id] {
        // While the list is open, undo goes through its state; after that only the storage is left
        // to cancel the deletion.
        if (state) state->undoDeletion(id);
        else storage.cancelPendingDeletion(id);
      });
}

}  // namespace zemlora
