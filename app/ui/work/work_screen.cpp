/*
 * Shows the works as cards on two tabs and their analytics on a third, and turns the user's
 * actions into calls on WorkListState. The state emits changed and refresh() reads everything
 * shown from it; when the model resets, reopenCards() creates the cards, whose signals come back
 * through the delegate. Date picking, deleting and leaving are coroutines that the screen may not
 * survive, so they check a QPointer after waiting before they touch a member. _picking and
 * _leaving keep a second picker or departure from starting meanwhile.
 */
#include "ui/work/work_screen.h"

#include <algorithm>

#include <QButtonGroup>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "core/app/app_context.h"
#include "core/work/work_list_model.h"
#include "core/work/work_list_rules.h"
#include "core/work/work_list_state.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/date_picker_dialog.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/work/create_work_screen.h"
#include "ui/work/custom_analytics.h"
#include "ui/work/work_card.h"
#include "ui/work/work_card_delegate.h"
#include "ui/work/work_notification_settings.h"

namespace zemlora {

namespace {

using Tab = WorkListRules::Tab;

constexpr int kAddSize = 56;
// The analytics page is at least as high as the window (or 700) less the bars above it.
constexpr int kAnalyticsMinWindow = 700;
// A window 900 high gives a page of at least 900 - 180 = 720; one 600 high counts as 700 and gives
// 520, unless the analytics' own layout needs more.
constexpr int kAnalyticsInset = 180;

}  // namespace

WorkScreen::WorkScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("workScreen"));
  _state = new WorkListState(shell.context.works(), shell.context.preferences(), this);
  _model = new WorkListModel(*_state, this);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _bar = new AppBar(QStringLiteral("My work"), true, this);
  _bar->addLogo(shell.context.logoFile());
  _refresh = _bar->addAction(QStringLiteral("refresh"), QStringLiteral("Refresh"));
  _bell = _bar->addAction(QStringLiteral("notifications_none"), QStringLiteral("Reminders"));
  // leave() returns a task that is dropped here. QCoro starts a coroutine at once and lets it run
  // on without its task object.
  connect(_bar, &AppBar::backRequested, this, [this] { leave(); });
  connect(_refresh, &QToolButton::clicked, this, [this] {
    // Loading and sending are started side by side here, unlike at the end of the constructor,
    // where sending waits for the load.
    _state->loadWorks();
    if (_state->pendingCount() > 0) _state->syncChanges();
  });
  // The shortcut works while the focus is inside this screen, so it does not fire for a screen
  // pushed on top. It clicks the button and so shares its handler.
  auto* refreshKey = new QShortcut(QKeySequence::Refresh, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(refreshKey, &QShortcut::activated, _refresh, &QToolButton::click);
  connect(_bell, &QToolButton::clicked, this, &WorkScreen::openReminders);
  column->addWidget(_bar);

  auto* tabRow = new QHBoxLayout;
  tabRow->setContentsMargins(16, 12, 16, 8);
  tabRow->setSpacing(8);
  _tabs = new QButtonGroup(this);
  _tabs->setExclusive(true);
  const std::pair<Tab, const char*> tabs[] = {
      {Tab::Completed, "Completed"}, {Tab::Active, "Active"}, {Tab::Analytics, "Analytics"}};
  for (const auto& [tab, label] : tabs) {
    auto* button = new QPushButton(QString::fromUtf8(label), this);
    button->setObjectName(QStringLiteral("workTab"));
    button->setCheckable(true);
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    button->setStyleSheet(QStringLiteral(
        "QPushButton { border: none; border-radius: 20px; font-weight: bold; background: transparent; color: %1; }"
        "QPushButton:checked { background: %2; color: white; }"
        "QPushButton:focus { border: 2px solid %3; }")
                              .arg(Theme::css(Theme::nearBlack()), Theme::css(Theme::brand()),
                                   Theme::css(Theme::color(Theme::Role::BrandDeep))));
    // The tab's enum value serves as the button's id, which is why idClicked can be cast straight
    // back to a Tab.
    _tabs->addButton(button, static_cast<int>(tab));
    tabRow->addWidget(button, 1);
  }
  _tabs->button(static_cast<int>(Tab::Active))->setChecked(true);
  // idClicked reports clicks and not setChecked(), so refresh() can check a button without calling
  // setTab() again.
  connect(_tabs, &QButtonGroup::idClicked, this, [this](int id) { _state->setTab(static_cast<Tab>(id)); });
  column->addLayout(tabRow);

  _notice = new QLabel(this);
  _notice->setObjectName(QStringLiteral("workNotice"));
  _notice->setTextFormat(Qt::PlainText);
  _notice->setWordWrap(true);
  _notice->setContentsMargins(20, 0, 20, 6);
  _notice->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  column->addWidget(_notice);

  _pages = new QStackedWidget(this);
  auto* listPage = new QWidget(_pages);
  auto* listLayout = new QVBoxLayout(listPage);
  listLayout->setContentsMargins(0, 0, 0, 0);
  _list = new QListView(listPage);
  _list->setObjectName(QStringLiteral("workList"));
  _list->setAccessibleName(QStringLiteral("Works"));
  _list->setModel(_model);
  auto* delegate = new WorkCardDelegate(_list);
  _list->setItemDelegate(delegate);
  _list->setSelectionMode(QAbstractItemView::NoSelection);
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->verticalScrollBar()->setSingleStep(24);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setResizeMode(QListView::Adjust);
  _list->setFrameShape(QFrame::NoFrame);
  _list->setSpacing(4);
  // The cards' own controls take the keyboard; the list itself is only their frame.
  _list->setFocusPolicy(Qt::NoFocus);
  // The 80 px at the bottom let the last card scroll clear of the floating add button, which takes
  // 56 px plus a gap of 20.
  _list->setStyleSheet(QStringLiteral("QListView { background: transparent; padding: 0 10px 80px 10px; }"));
  listLayout->addWidget(_list);
  _empty = new QLabel(QStringLiteral("No works here yet."), listPage);
  _empty->setAlignment(Qt::AlignCenter);
  _empty->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  listLayout->addWidget(_empty);
  _pages->addWidget(listPage);

  auto* analyticsScroll = new QScrollArea(_pages);
  // The page fills the viewport when there is room and scrolls once its minimum height, set in
  // refresh(), is larger.
  analyticsScroll->setWidgetResizable(true);
  analyticsScroll->setFrameShape(QFrame::NoFrame);
  _analyticsPage = new QWidget;
  auto* analyticsLayout = new QVBoxLayout(_analyticsPage);
  analyticsLayout->setContentsMargins(12, 0, 12, 12);
  analyticsScroll->setWidget(_analyticsPage);
  _pages->addWidget(analyticsScroll);
  column->addWidget(_pages, 1);

  _add = new QPushButton(this);
  _add->setObjectName(QStringLiteral("addWork"));
  _add->setIcon(Theme::icon(QStringLiteral("add"), Qt::white, 30));
  _add->setIconSize(QSize(30, 30));
  _add->setFixedSize(kAddSize, kAddSize);
  _add->setAccessibleName(QStringLiteral("Add work"));
  _add->setToolTip(_add->accessibleName());
  _add->setCursor(Qt::PointingHandCursor);
  // Half of 56 is 28, a radius that turns the square button into a circle.
  _add->setStyleSheet(QStringLiteral("QPushButton#addWork { background: %1; border: none; border-radius: %2px; }"
                                     "QPushButton#addWork:focus { border: 3px solid %3; }")
                          .arg(Theme::css(Theme::brand()))
                          .arg(kAddSize / 2)
                          .arg(Theme::css(Theme::color(Theme::Role::BrandDeep))));
  // A null value is not an object, which openForm() takes as a request for a new work.
  connect(_add, &QPushButton::clicked, this, [this] { openForm(nlohmann::json()); });

  connect(delegate, &WorkCardDelegate::expandToggled, _state, &WorkListState::toggleExpanded);
  connect(delegate, &WorkCardDelegate::menuRequested, this, &WorkScreen::showMenu);
  connect(delegate, &WorkCardDelegate::statusToggled, this,
          [this](const QString& id, WorkService::Status status, bool on) { flipStatus(id, status, on); });
  // A reset makes the view drop its editors. The view connected its own slot in setModel() above,
  // and slots run in the order of connection, so the cards are reopened after the old ones are
  // gone; connecting this before setModel() would reverse that.
  connect(_model, &QAbstractItemModel::modelReset, this, &WorkScreen::reopenCards);
  connect(_state, &WorkListState::changed, this, &WorkScreen::refresh);

  // Takes over what the model and state hold already, since no signal has announced it to this
  // screen.
  reopenCards();
  refresh();
  // Both at once; neither waits for the other. Switches left from an earlier visit go out again.
  _state->loadNotificationStatus();
  [](QPointer<WorkListState> state) -> QCoro::Task<> {
    // The state is passed as a QPointer parameter because it belongs to the screen and may be
    // deleted during the load. What is pending is checked after the load, not before.
    co_await state->loadWorks();
    if (state && state->pendingCount() > 0) co_await state->syncChanges();
  }(_state);
  // Runs from the event loop, after the constructor has returned and the caller could show the
  // screen. With the button as context, the call is dropped if the button is gone by then.
  QTimer::singleShot(0, _tabs->button(static_cast<int>(Tab::Active)), qOverload<>(&QWidget::setFocus));
}

CustomAnalytics* WorkScreen::analytics() const { return _analytics; }

QPushButton* WorkScreen::tabButton(int tab) const { return qobject_cast<QPushButton*>(_tabs->button(tab)); }

void WorkScreen::reopenCards() {
  // The delegate paints nothing itself, so a row without an open editor would stay blank.
  for (int row = 0; row < _model->rowCount(); ++row) _list->openPersistentEditor(_model->index(row));
}

void WorkScreen::refresh() {
  const Tab tab = _state->tab();
  _pages->setCurrentIndex(tab == Tab::Analytics ? 1 : 0);
  if (tab == Tab::Analytics) {
    // The analytics live only while their tab is shown: created by the first refresh() on it, kept
    // by the following ones and deleted by the first refresh() on another tab.
    if (!_analytics) {
      _analytics = new CustomAnalytics(_shell, _analyticsPage);
      _analyticsPage->layout()->addWidget(_analytics);
      _analytics->show();
    }
    // Never below what the analytics need, or the page would squeeze the chart off its labels.
    _analyticsPage->setMinimumHeight(std::max(std::max(window()->height(), kAnalyticsMinWindow) - kAnalyticsInset,
                                              _analyticsPage->layout()->minimumSize().height()));
    // The records are handed over on each refresh, so a reload or a flipped status reaches an open
    // analytics page too.
    _analytics->setWorks(_state->records());
  } else if (_analytics) {
    delete _analytics;
  }
  // Brings the buttons in line when the tab was changed by the state and not by a click; the
  // exclusive group unchecks the other one.
  if (auto* button = _tabs->button(static_cast<int>(tab)); button && !button->isChecked()) button->setChecked(true);
  const bool empty = _model->rowCount() == 0;
  _list->setVisible(!empty);
  // While an empty list is loading, neither the list nor this text is shown; the notice above
  // speaks for both.
  _empty->setVisible(empty && !_state->isLoading());
  _empty->setText(tab == Tab::Completed ? QStringLiteral("No completed works yet.") : QStringLiteral("No active works."));
  _bell->setIcon(Theme::icon(_state->remindersSet() ? QStringLiteral("notifications_active")
                                                    : QStringLiteral("notifications_none"),
                             Qt::white, 24));
  _bell->setAccessibleDescription(_state->remindersSet() ? QStringLiteral("Both reminder times are set")
                                                         : QStringLiteral("Reminder times are not set"));
  QString notice;
  // The first case that applies wins: leaving hides loading, and a failed load hides unsent
  // changes. With a failed sync and 3 changes pending the text begins with "3 status changes";
  // with none pending the failure is not mentioned.
  if (_leaving && _state->pendingCount() > 0) notice = QStringLiteral("Sending your changes…");
  else if (_state->isLoading()) notice = QStringLiteral("Loading your works…");
  else if (_state->loadFailed()) notice = QStringLiteral("The server could not be reached. Showing the works saved on this computer.");
  else if (_state->syncFailed() && _state->pendingCount() > 0)
    notice = _state->pendingCount() == 1 ? QStringLiteral("1 status change is not sent yet: it will be sent again.")
                                         : QStringLiteral("%1 status changes are not sent yet: they will be sent again.")
                                               .arg(_state->pendingCount());
  _notice->setText(notice);
  _notice->setVisible(!notice.isEmpty());
  _add->raise();
}

void WorkScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The button is in no layout, so it is placed by hand: in a screen of 800 x 600 its corner goes
  // to 724, 524, which leaves 20 px to the right and below.
  _add->move(width() - kAddSize - 20, height() - kAddSize - 20);
  _add->raise();
}

nlohmann::json WorkScreen::recordOf(const QString& id) const {
  for (const auto& record : _state->records())
    if (WorkService::recordId(record) == id) return record;
  // An unknown id gives a null value, so callers test is_object() before using the result. The
  // record is returned as a copy, which stays valid when the state reloads its list.
  return {};
}

void WorkScreen::openForm(const nlohmann::json& record) {
  // The form's destroyed signal below is tied to _state as context, so nothing is reloaded if this
  // screen and its state go first.
  auto* form = new CreateWorkScreen(_shell, record.is_object() ? std::optional<nlohmann::json>(record) : std::nullopt);
  // The form writes the cache; the list shows it again when the form is gone.
  connect(form, &QObject::destroyed, _state, [state = _state] { state->loadWorks(); });
  _shell.navigator.push(form);
}

void WorkScreen::openReminders() {
  auto* screen = new WorkNotificationSettings(_shell);
  // The signal also comes when the settings screen is simply deleted, so the bell is brought up to
  // date whichever way it closes.
  connect(screen, &WorkNotificationSettings::closed, _state, &WorkListState::loadNotificationStatus);
  _shell.navigator.push(screen);
}

void WorkScreen::showMenu(const QString& id, QPoint globalPos) {
  auto* layer = new PopupLayer(window());
  auto* menu = new PopupMenu({QStringLiteral("Edit"), QStringLiteral("Delete")}, 140, layer);
  QPoint at = layer->mapFromGlobal(globalPos);
  // The menu's right edge goes to the given point and is then kept inside the layer. For a menu
  // 140 wide in a layer of 400, x = 390 gives 250, while x = 100 gives -40 and is raised to 0. The
  // inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
  at.setX(std::clamp(at.x() - menu->width(), 0, std::max(0, layer->width() - menu->width())));
  at.setY(std::clamp(at.y(), 0, std::max(0, layer->height() - menu->height())));
  menu->move(at);
  layer->show();
  layer->raise();
  menu->show();
  // The focus chain runs on past the menu, so the next widget gets the focus only if it lies
  // inside the menu.
  if (QWidget* first = menu->nextInFocusChain(); first && menu->isAncestorOf(first)) first->setFocus();
  connect(menu, &PopupMenu::chosen, this, [this, layer, id](const QString& entry) {
    layer->dismiss();
    if (entry == QLatin1String("Edit")) {
      // The record is looked up when the entry is chosen, not when the menu opens. If it has
      // vanished in between, no form opens.
      const nlohmann::json record = recordOf(id);
      if (record.is_object()) openForm(record);
    } else if (entry == QLatin1String("Delete")) {
      deleteRecord(id);
    }
  });
}

// The id is taken by value because the coroutine outlives the signal that called it, and a
// reference could dangle after the first wait. Switching off needs no date and is passed on at
// once.
QCoro::Task<> WorkScreen::flipStatus(QString id, WorkService::Status status, bool on) {
  if (!on) {
    _state->switchStatus(id, status, false, {});
    co_return;
  }
  if (_picking) co_return;
  const nlohmann::json record = recordOf(id);
  if (!record.is_object()) co_return;
  // Set after the checks above, so an early return cannot leave it on and block later pickers.
  _picking = true;
  QPointer<WorkScreen> self(this);
  const QDate today = QDate::currentDate();
  const auto [first, last] = WorkListRules::pickerRange(record, today);
  const std::optional<QDate> day = co_await DatePickerDialog::pick(_shell.overlays, today, first, last);
  if (!self) co_return;
  _picking = false;
  if (!day) co_return;  // cancelled: the switch stays off
  // The chosen day is handed on as a date and time at midnight. The card follows once the state
  // has changed the record.
  _state->switchStatus(id, status, true, QDateTime(*day, QTime(0, 0)));
}

QCoro::Task<> WorkScreen::deleteRecord(QString id) {
  QPointer<WorkScreen> self(this);
  Shell shell = _shell;
  const bool deleted = co_await _state->deleteWork(id);
  // Success needs no message here; a failure is reported only if the screen still exists.
  if (!deleted && self) shell.overlays.showSnackBar(QStringLiteral("Failed ❌"), Theme::color(Theme::Role::Error));
}

QCoro::Task<> WorkScreen::leave() {
  // A second press on back during the wait is ignored, so the navigator is not popped twice.
  if (_leaving) co_return;
  _leaving = true;
  QPointer<WorkScreen> self(this);
  if (_state->pendingCount() > 0 || _state->isSyncing()) {
    // With _leaving set, this puts up the notice that the changes are being sent.
    refresh();
    // Two things end the wait, whichever comes first: the end of the sync or the timer. The timer
    // also covers a sync that finishes before the await below has begun to listen.
    connect(_state, &WorkListState::syncFinished, this, &WorkScreen::readyToLeave);
    QTimer::singleShot(kLeaveWaitMs, this, &WorkScreen::readyToLeave);
    _state->syncChanges();
    co_await qCoro(this, &WorkScreen::readyToLeave);
    if (!self) co_return;
  }
  // With nothing pending and no sync running, control comes straight here. Popping is the last
  // step because it may delete this screen.
  _shell.navigator.pop();
}

}  // namespace zemlora
