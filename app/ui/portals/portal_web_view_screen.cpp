/*
 * Shows a portal's page inside the app and falls back to a notice when it cannot. The constructor
 * builds the notice first, then checks the address, then asks the plugin for a page; each failing
 * step leaves the notice on the stack's top. Afterwards the plugin's callbacks drive setProgress
 * and may still switch a failed page to the notice. The stack's current widget is the single
 * record of which of the two is showing, and the accessors and the progress bar read it.
 */
#include "ui/portals/portal_web_view_screen.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/portals/portal_browser.h"
#include "terrawick/plugins/webview_window.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"

namespace zemlora {

namespace {

const char* const kNoWebView = "The in-app browser is not available in this version of Zemlora.";
const char* const kNotWebAddress = "This portal's address is not a web address, so it cannot be opened.";
const char* const kLoadFailed = "The portal's page could not be loaded. Check the connection, or open it in the browser.";

}  // namespace

PortalWebViewScreen::PortalWebViewScreen(Shell shell, QString title, QString url, bool showAppBar, QWidget* parent)
    : QWidget(parent), _shell(shell), _title(std::move(title)), _url(std::move(url)) {
  setObjectName(QStringLiteral("portalWebViewScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // Without a title bar the page still needs a way back.
  auto* bar = new AppBar(showAppBar ? _title : QString(), true, this);
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  _progressBar = new QProgressBar(this);
  _progressBar->setObjectName(QStringLiteral("portalWebViewProgress"));
  _progressBar->setAccessibleName(QStringLiteral("Page loading"));
  _progressBar->setRange(0, 100);
  _progressBar->setTextVisible(false);
  _progressBar->setFixedHeight(4);
  _progressBar->setStyleSheet(QStringLiteral("QProgressBar { border: none; background: #DDE7E3; }"
                                             "QProgressBar::chunk { background: %1; }")
                                  .arg(Theme::brand().lighter(160).name()));
  _progressBar->hide();
  layout->addWidget(_progressBar);

  _stack = new QStackedWidget(this);
  layout->addWidget(_stack, 1);
  // Built even when the page will open, because a load can fail later. It reads the title and
  // address, which the initialiser list has already set.
  _notice = buildNotice(_stack);
  _stack->addWidget(_notice);

  // A throwaway model, filled just far enough to run the shared address check; no result means the
  // address must not be opened.
  OnlinePortalModel portal;
  portal.url = _url;
  const std::optional<QUrl> address = portal.browserUrl();
  if (!address) {
    showNotice(QString::fromUtf8(kNotWebAddress));
    return;
  }
  auto* webview = _shell.context.plugins().get<terrawick::plugins::WebviewWindow>();
  if (webview) {
    // The callbacks can arrive after the screen has been closed, so each goes through a guarded
    // pointer that turns null with it.
    QPointer<PortalWebViewScreen> self(this);
    terrawick::plugins::WebPageEvents events;
    events.progress = [self](int percent) {
      if (self) self->setProgress(percent);
    };
    events.finished = [self](bool ok) {
      if (!self) return;
      // Reaching 100 hides the bar, for a failed load as well as a good one.
      self->setProgress(100);
      if (!ok) self->showNotice(QString::fromUtf8(kLoadFailed));
    };
    _page = webview->createPage(*address, std::move(events), _stack);
  }
  // Covers both a lookup that gave no plugin and a plugin that gave no page.
  if (!_page) {
    showNotice(QString::fromUtf8(kNoWebView));
    return;
  }
  _stack->addWidget(_page);
  _stack->setCurrentWidget(_page);
  // Must follow the switch to the page, since the bar is shown only while the page is the current
  // widget.
  setProgress(0);
  setFocusProxy(_page);
}

QWidget* PortalWebViewScreen::buildNotice(QWidget* parent) {
  auto* notice = new QWidget(parent);
  auto* layout = new QVBoxLayout(notice);
  auto* icon = new QLabel(notice);
  icon->setPixmap(Theme::icon(QStringLiteral("open_in_browser"), Theme::brand(), 56).pixmap(56, 56));
  icon->setAlignment(Qt::AlignCenter);
  _message = new QLabel(notice);
  _message->setObjectName(QStringLiteral("portalWebViewMessage"));
  _message->setTextFormat(Qt::PlainText);
  _message->setAlignment(Qt::AlignCenter);
  _message->setWordWrap(true);
  QFont font = _message->font();
  font.setPointSizeF(font.pointSizeF() * 1.2);
  _message->setFont(font);
  auto* address = new QLabel(_url, notice);
  address->setObjectName(QStringLiteral("portalWebViewAddress"));
  // Plain text keeps anything that looks like markup in the address from being rendered.
  address->setTextFormat(Qt::PlainText);
  address->setAlignment(Qt::AlignCenter);
  address->setWordWrap(true);
  address->setTextInteractionFlags(Qt::TextSelectableByMouse);

  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addSpacing(12);
  layout->addWidget(_message);
  layout->addWidget(address);
  OnlinePortalModel portal;
  portal.title = _title;
  portal.url = _url;
  // With an address that fails the check the button is not made and _browser stays null, which
  // browserButton and showNotice both allow for.
  if (portal.browserUrl()) {
    _browser = new QPushButton(QStringLiteral("Open in browser"), notice);
    _browser->setObjectName(QStringLiteral("noticeOk"));
    _browser->setAccessibleName(_browser->text());
    _browser->setCursor(Qt::PointingHandCursor);
    _browser->setMinimumHeight(40);
    _browser->setMinimumWidth(_browser->sizeHint().width() + 32);
    // The portal is captured by value, because the local one is gone by the time of a click.
    connect(_browser, &QPushButton::clicked, this,
            [this, portal] { PortalBrowser::open(_shell.context.plugins(), portal); });
    layout->addSpacing(16);
    layout->addWidget(_browser, 0, Qt::AlignHCenter);
  }
  // Two parts of spare height below against one above: 300 spare pixels split 200 to 100, so the
  // notice sits a little above the middle.
  layout->addStretch(2);
  return notice;
}

void PortalWebViewScreen::showNotice(const QString& message) {
  _message->setText(message);
  _message->setAccessibleName(message);
  _stack->setCurrentWidget(_notice);
  // Keyboard focus follows what is shown; a null button simply clears the proxy.
  setFocusProxy(_browser);
}

void PortalWebViewScreen::setProgress(int percent) {
  // Reports outside the range are clamped: 130 is stored as 100 and -1 as 0.
  _progress = qBound(0, percent, 100);
  _progressBar->setValue(_progress);
  // A late progress report after a failure cannot bring the bar back, since the notice is then
  // current.
  _progressBar->setVisible(_page && _progress < 100 && _stack->currentWidget() == _page);
}

QPushButton* PortalWebViewScreen::browserButton() const {
  return _stack->currentWidget() == _notice ? _browser : nullptr;
}

QString PortalWebViewScreen::message() const {
  return _stack->currentWidget() == _notice ? _message->text() : QString();
}

}  // namespace zemlora
