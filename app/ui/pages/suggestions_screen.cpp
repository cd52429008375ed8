/*
 * Shows a fixed notice and opens a web page in the system's browser once. The first paint sets
 * `_opened` and posts `openInBrowser` to the event loop; that reads the `website` setting, builds
 * the address and starts the `launch` coroutine, whose outcome does not reach the page.
 */
#include "ui/pages/suggestions_screen.h"

#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"

namespace zemlora {

namespace {

// The address is taken by value, so it lives in the coroutine's frame until the launch ends. A
// null launcher or an invalid address ends it without a launch.
QCoro::Task<> launch(terrawick::plugins::UrlLauncher* launcher, QUrl url) {
  try {
    if (launcher && url.isValid()) co_await launcher->launch(url);
  } catch (const std::exception&) {
    // The page says the same whatever the browser did.
  }
}

}  // namespace

// A setting that ends in two slashes and one that ends in none give the same address. Strict mode
// turns malformed text into an invalid QUrl, which `launch` skips.
QUrl SuggestionsScreen::suggestionsUrl(const QString& website) {
  QString base = website.trimmed();
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  return QUrl(base + QStringLiteral("/suggestions/"), QUrl::StrictMode);
}

SuggestionsScreen::SuggestionsScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("suggestionsScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(QStringLiteral("User Suggestions"), true, this);
  auto* logo = new QLabel;
  logo->setPixmap(Theme::logoBadge(
      shell.context.logoFile(), 36));
  bar->addLeading(logo);
  connect(bar, &AppBar::backRequested, &shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(QStringLiteral("open_in_browser"), Theme::brand(), 72).pixmap(72, 72));
  icon->setAlignment(Qt::AlignCenter);
  auto* message = new QLabel(QStringLiteral("Suggestions page opened in browser"), this);
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  QFont font = message->font();
  font.setPointSizeF(font.pointSizeF() * 1.3);
  font.setBold(true);
  message->setFont(font);
  auto* note = new QLabel(QStringLiteral("Desktop version uses your default browser for better compatibility."), this);
  note->setObjectName(QStringLiteral("suggestionsNote"));
  note->setAlignment(Qt::AlignCenter);
  note->setWordWrap(true);

  // One part of the free height above and two below put the notice at about a third.
  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addSpacing(16);
  layout->addWidget(message);
  layout->addSpacing(6);
  layout->addWidget(note);
  layout->addStretch(2);
}

void SuggestionsScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  if (_opened) return;
  // Set before the timer fires, so repaints in between post nothing more.
  _opened = true;
  // After the first frame, never from inside the paint.
  QTimer::singleShot(0, this, &SuggestionsScreen::openInBrowser);
}

void SuggestionsScreen::openInBrowser() {
  // The returned task is dropped: a QCoro task starts at once and runs on without its handle.
  launch(_shell.context.plugins().get<terrawick::plugins::UrlLauncher>(),
         suggestionsUrl(_shell.context.settings().text("website")));
}

}  // namespace zemlora
