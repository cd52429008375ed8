/*
 * Lets the user search the portals and routes a chosen row to the browser or to an in-app page.
 * Typed text goes from the field to the shared provider, whose change signal comes back to
 * refresh, and refresh picks between the spinner and the list. The list model is built on that
 * same provider, so the screen keeps no portal data of its own. Clicks and keys both end in
 * openPortal, so the two ways of opening a card cannot drift apart.
 */
#include "ui/portals/online_portals_screen.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/portals/online_portal_list_model.h"
#include "core/portals/online_portal_provider.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "core/portals/portal_browser.h"
#include "ui/portals/portal_card_delegate.h"
#include "ui/portals/portal_web_view_screen.h"
#include "ui/shell/navigator.h"

namespace zemlora {

OnlinePortalsScreen::OnlinePortalsScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("onlinePortalsScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new AppBar(QStringLiteral("Online Portals"), true, this);
  _appBar->setFixedHeight(kBarHeight);
  auto* logo = new QLabel;
  logo->setPixmap(Theme::logoBadge(
      _shell.context.logoFile(), 40));
  logo->setContentsMargins(0, 0, 8, 0);
  _appBar->addLeading(logo);
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(_appBar);

  _loading = new QWidget(this);
  auto* loadingLayout = new QVBoxLayout(_loading);
  auto* spinner = new QProgressBar(_loading);
  spinner->setObjectName(QStringLiteral("portalSpinner"));
  spinner->setRange(0, 0);  // turning: how long the host takes is not known
  spinner->setTextVisible(false);
  spinner->setFixedWidth(160);
  spinner->setAccessibleName(QStringLiteral("Loading portals"));
  loadingLayout->addStretch(1);
  loadingLayout->addWidget(spinner, 0, Qt::AlignHCenter);
  loadingLayout->addStretch(1);

  _content = new QWidget(this);
  auto* contentLayout = new QVBoxLayout(_content);
  contentLayout->setContentsMargins(0, 12, 0, 0);
  contentLayout->setSpacing(6);
  _search = new QLineEdit(_content);
  _search->setObjectName(QStringLiteral("portalSearch"));
  _search->setPlaceholderText(QStringLiteral("Search portals..."));
  _search->setAccessibleName(QStringLiteral("Search portals"));
  _search->setClearButtonEnabled(true);
  _search->addAction(Theme::icon(QStringLiteral("search"), Theme::color(Theme::Role::SecondaryText), 20),
                     QLineEdit::LeadingPosition);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(12, 0, 12, 0);
  searchRow->addWidget(_search);
  contentLayout->addLayout(searchRow);

  _model = new OnlinePortalListModel(_shell.context.portalProvider(), this);
  _list = new QListView(_content);
  _list->setObjectName(QStringLiteral("portalList"));
  _list->setAccessibleName(QStringLiteral("Portals"));
  _list->setModel(_model);
  // A view does not take ownership of its delegate, so the list is made its parent and frees it.
  _list->setItemDelegate(new PortalCardDelegate(_list));
  _list->setMouseTracking(true);
  _list->setFrameShape(QFrame::NoFrame);
  // Cards are tall, and scrolling by whole items would jump a full card at a time.
  _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _list->setSelectionMode(QAbstractItemView::SingleSelection);
  _list->setCursor(Qt::PointingHandCursor);
  // The filter sees key presses before the list handles them, which lets eventFilter claim the
  // opening keys.
  _list->installEventFilter(this);
  connect(_list, &QListView::clicked, this, [this](const QModelIndex& index) { openPortal(index.row()); });
  contentLayout->addWidget(_list, 1);
  // The search keys lead straight to the list.
  setTabOrder(_search, _list);

  _stack = new QStackedWidget(this);
  _stack->addWidget(_loading);
  _stack->addWidget(_content);
  layout->addWidget(_stack, 1);

  OnlinePortalProvider& provider = _shell.context.portalProvider();
  // The field starts empty, so the list does too: a search left from an earlier visit would
  // otherwise filter a list whose field shows nothing.
  provider.setSearch(QString());
  connect(_search, &QLineEdit::textChanged, &provider, &OnlinePortalProvider::setSearch);
  // Connected after the search is cleared above, so that clearing does not call refresh, and
  // before init, so that a change raised during loading is not missed.
  connect(&provider, &OnlinePortalProvider::changed, this, &OnlinePortalsScreen::refresh);
  // Picks the first page at once: a provider loaded by an earlier visit shows the list with no
  // spinner.
  refresh();
  provider.init();
}

bool OnlinePortalsScreen::showsSpinner() const { return _stack->currentWidget() == _loading; }

void OnlinePortalsScreen::refresh() {
  const bool loaded = _shell.context.portalProvider().isLoaded();
  _stack->setCurrentWidget(loaded ? _content : _loading);
  // Focus moves to the field only if neither it nor the list has it, so a change signal does not
  // pull the user out of the list. During construction the screen is not yet visible and focus is
  // left alone.
  if (loaded && !_search->hasFocus() && !_list->hasFocus() && isVisible()) _search->setFocus();
}

void OnlinePortalsScreen::openPortal(int row) {
  // A row outside the current, possibly filtered, model is ignored; -1 from an invalid index ends
  // here too.
  if (row < 0 || row >= _model->rowCount()) return;
  const OnlinePortalModel portal = _model->portal(row);
  if (portal.opensInBrowser()) {
    PortalBrowser::open(_shell.context.plugins(), portal);
    return;
  }
  _shell.navigator.push(new PortalWebViewScreen(_shell, portal.title, portal.url, true));
}

bool OnlinePortalsScreen::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _list && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Without a current card the key falls through to the list's own handling. With one, returning
    // true stops the list from acting on the same press.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) && _list->currentIndex().isValid()) {
      openPortal(_list->currentIndex().row());
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
