#include "ui/portals/portal_web_view_screen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/portals/portal_browser.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"

namespace zemlora {

PortalWebViewScreen::PortalWebViewScreen(Shell shell, QString title, QString url, bool showAppBar, QWidget* parent)
    : QWidget(parent), _shell(shell), _title(std::move(title)), _url(std::move(url)) {
  setObjectName(QStringLiteral("portalWebViewScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // Without a title bar the page still needs a way back.
  auto* bar = new AppBar(showAppBar ? _title : QString(), true, this);
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(QStringLiteral("open_in_browser"), Theme::brand(), 56).pixmap(56, 56));
  icon->setAlignment(Qt::AlignCenter);
  auto* message = new QLabel(QStringLiteral("The in-app browser is not available in this version of Zemlora."), this);
  message->setObjectName(QStringLiteral("portalWebViewMessage"));
  message->setAccessibleName(message->text());
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  QFont font = message->font();
  font.setPointSizeF(font.pointSizeF() * 1.2);
  message->setFont(font);
  auto* address = new QLabel(_url, this);
  address->setObjectName(QStringLiteral("portalWebViewAddress"));
  address->setAlignment(Qt::AlignCenter);
  address->setWordWrap(true);
  address->setTextInteractionFlags(Qt::TextSelectableByMouse);

  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addSpacing(12);
  layout->addWidget(message);
  layout->addWidget(address);
  OnlinePortalModel portal;
  portal.title = _title;
  portal.url = _url;
  if (portal.browserUrl()) {
    _browser = new QPushButton(QStringLiteral("Open in browser"), this);
    _browser->setObjectName(QStringLiteral("noticeOk"));
    _browser->setAccessibleName(_browser->text());
    _browser->setCursor(Qt::PointingHandCursor);
    _browser->setMinimumHeight(40);
    connect(_browser, &QPushButton::clicked, this,
            [this, portal] { PortalBrowser::open(_shell.context.plugins(), portal); });
    layout->addSpacing(16);
    layout->addWidget(_browser, 0, Qt::AlignHCenter);
  }
  layout->addStretch(2);
}

}  // namespace zemlora
