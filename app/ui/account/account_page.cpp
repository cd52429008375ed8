/*
 * Lays out the shell of an account screen and the card on it. A screen first calls
 * buildAccountPage, then passes the returned page to addCentredCard and fills the card.
 */
#include "ui/account/account_page.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"

namespace zemlora {

// The returned page belongs to the scroll area and has no layout yet; it must be given exactly
// one, which addCentredCard does.
QWidget* buildAccountPage(QWidget* screen, Shell shell, const QString& title, bool showBack) {
  auto* outer = new QVBoxLayout(screen);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  auto* bar = new AppBar(title, showBack, screen);
  auto* logo = new QLabel;
  logo->setPixmap(Theme::logoBadge(shell.context.logoFile(), 36));
  bar->addLeading(logo);
  QObject::connect(bar, &AppBar::backRequested, &shell.navigator, &Navigator::pop);
  outer->addWidget(bar);

  auto* scroll = new QScrollArea(screen);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  outer->addWidget(scroll, 1);
  auto* page = new QWidget;
  scroll->setWidget(page);
  return page;
}

// The style is bound to the object name because QLabel is also a QFrame: a plain QFrame rule would
// draw borders around the labels in the card.
QFrame* addCentredCard(QWidget* page, const QString& objectName, int maxWidth, Qt::Alignment alignment) {
  auto* pageLayout = new QHBoxLayout(page);
  auto* card = new QFrame(page);
  card->setObjectName(objectName);
  card->setMaximumWidth(maxWidth);
  card->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border: 1px solid %3; border-radius: 16px; }")
                          .arg(objectName, Theme::css(Theme::color(Theme::Role::Surface)),
                               Theme::css(Theme::color(Theme::Role::CardBorder))));
  pageLayout->addStretch(1);
  // With 900 px to share, four sixths would be 600, so a 460 px limit holds the card there and
  // leaves 220 on each side.
  pageLayout->addWidget(card, 4, alignment);
  pageLayout->addStretch(1);
  return card;
}

}  // namespace zemlora
