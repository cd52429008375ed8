/*
 * Builds a static page: an app bar with the title, then an icon, a message naming the screen and a
 * line of detail. Its one interaction is the bar's back signal, wired straight to the navigator's
 * pop.
 */
#include "ui/kit/not_built_screen.h"

#include <QLabel>
#include <QVBoxLayout>

#include "ui/kit/app_bar.h"
#include "ui/shell/navigator.h"
#include "ui/kit/theme.h"

namespace zemlora {

NotBuiltScreen::NotBuiltScreen(Shell shell, const QString& screenTitle, QWidget* parent)
    : QWidget(parent), _screenTitle(screenTitle) {
  setObjectName(QStringLiteral("notBuiltScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  // The count is read once, while the page is being built.
  auto* bar = new AppBar(screenTitle, shell.navigator.count() > 0, this);
  connect(bar, &AppBar::backRequested, &shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  auto* icon = new QLabel(this);
  icon->setPixmap(Theme::icon(QStringLiteral("construction"), Theme::brand(), 56).pixmap(56, 56));
  icon->setAlignment(Qt::AlignCenter);
  auto* message = new QLabel(tr("%1 is not built yet.").arg(screenTitle), this);
  message->setObjectName(QStringLiteral("notBuiltMessage"));
  message->setAccessibleName(message->text());
  message->setAlignment(Qt::AlignCenter);
  message->setWordWrap(true);
  QFont font = message->font();
  // Relative to the inherited size: 10.5 points become 13.65.
  font.setPointSizeF(font.pointSizeF() * 1.3);
  message->setFont(font);
  auto* detail = new QLabel(tr("This part of Zemlora arrives in a later version."), this);
  detail->setAlignment(Qt::AlignCenter);
  detail->setWordWrap(true);

  // Spare height is shared 1 to 2 with the stretch at the end, so 300 spare pixels put 100 above
  // the group and 200 below.
  layout->addStretch(1);
  layout->addWidget(icon);
  layout->addSpacing(12);
  layout->addWidget(message);
  layout->addWidget(detail);
  layout->addStretch(2);
}

}  // namespace zemlora
