/*
 * Builds the home menu column: a header with logo and titles, a scrolling list of six entries and
 * a version footer. The constructor wires each button's click to run(), which closes the drawer
 * first where that applies and then carries out the entry's action: pushing a screen, opening the
 * website or copying the share text. Titles and entry labels are filled in by retranslate(), once
 * at the end of construction and again on each language change.
 */
#include "ui/home/side_menu.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/account_state.h"
#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "ui/shell/screen_directory.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

// The values are the row numbers of the menu, from Profile = 0 to Privacy = 5. The items table and
// the labels in retranslate() follow the same order, so a new entry takes the same place in all
// three.
enum Entry { Profile, Website, ShareApp, About, Terms, Privacy };

// The address is taken by value because the coroutine can be suspended at co_await after the
// caller's own QUrl is gone. A null launcher ends it at once.
QCoro::Task<> launch(terrawick::plugins::UrlLauncher* launcher, QUrl url) {
  try {
    if (launcher) co_await launcher->launch(url);
  } catch (const std::exception&) {
    // Nothing is reported when the address cannot be opened.
  }
}

}  // namespace

QString SideMenu::shareText(const QString& website) {
  return QStringLiteral(
             "📐 Zemlora – Land Area Calculator App\n\nIndian land area calculation made easy!\n"
             "Supports Kattha, Dhur & Decimal units.\n\n👉 Download now:\n") +
         website + QStringLiteral("/app");
}

SideMenu::SideMenu(Shell shell, Form form, std::function<void()> closeDrawer, QWidget* parent)
    : QWidget(parent), _shell(shell), _form(form), _closeDrawer(std::move(closeDrawer)) {
  setFixedWidth(kWidth);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  auto* header = new QWidget(this);
  header->setObjectName(QStringLiteral("sideMenuHeader"));
  header->setAttribute(Qt::WA_StyledBackground, true);
  auto* headerLayout = new QVBoxLayout(header);
  headerLayout->setContentsMargins(20, 24, 20, 20);
  auto* logo = new QLabel(header);
  logo->setPixmap(Theme::logoBadge(
      _shell.context.logoFile(), 64));
  _title = new QLabel(header);
  QFont titleFont = _title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  _title->setFont(titleFont);
  _subtitle = new QLabel(header);
  headerLayout->addWidget(logo);
  headerLayout->addWidget(_title);
  headerLayout->addWidget(_subtitle);
  column->addWidget(header);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  auto* list = new QWidget(scroll);
  auto* entries = new QVBoxLayout(list);
  entries->setContentsMargins(8, 8, 8, 8);
  entries->setSpacing(2);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);

  const struct {
    const char* icon;
    bool closesDrawer;
    // Null marks the entries that just push a screen chosen from the row number in the loop below.
    void (SideMenu::*action)();
  } items[] = {
      {"person", true, &SideMenu::openProfile},
      {"public", true, &SideMenu::openWebsite},
      {"share", false, &SideMenu::shareApp},
      {"info", true, nullptr},
      {"description", true, nullptr},
      {"privacy_tip", true, nullptr},
  };
  for (int i = 0; i < 6; ++i) {
    auto* button = new QToolButton(list);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIcon(Theme::icon(QString::fromLatin1(items[i].icon), Theme::brand(), 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setMinimumHeight(48);
    button->setObjectName(QStringLiteral("sideMenuEntry"));
    entries->addWidget(button);
    _entries << button;
    const bool closes = items[i].closesDrawer;
    std::function<void()> action;
    if (items[i].action) {
      // The member pointer is copied into the lambda, since items is a local array that is gone by
      // the time of a click.
      action = [this, member = items[i].action] { (this->*member)(); };
    } else {
      const Entry entry = static_cast<Entry>(i);
      action = [this, entry] {
        Shell shell = _shell;
        // Row 3 gives About and row 4 Terms; row 5 is what remains for the last branch.
        QWidget* screen = entry == About   ? Screens::aboutUs(shell)
                          : entry == Terms ? Screens::termsConditions(shell)
                                           : Screens::privacyPolicy(shell);
        shell.navigator.push(screen);
      };
    }
    connect(button, &QToolButton::clicked, this, [this, closes, action] { run(closes, action); });
  }
  entries->addStretch(1);
  auto* footer = new QLabel(QStringLiteral("Zemlora %1").arg(_shell.context.hostInfo().installedVersion()), this);
  footer->setObjectName(QStringLiteral("sideMenuFooter"));
  column->addWidget(footer);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &SideMenu::retranslate);
  // The signal comes on a change, so the first texts are set by hand, once the labels and buttons
  // that receive them exist.
  retranslate();
}

void SideMenu::retranslate() {
  const Language language = _shell.context.language().language();
  _title->setText(AppText::appTitle(language));
  _subtitle->setText(AppText::subtitle(language));
  const QString labels[] = {QStringLiteral("My Profile"), AppText::website(language), AppText::share(language),
                            AppText::about(language),        AppText::terms(language),   AppText::privacy(language)};
  for (int i = 0; i < _entries.size(); ++i) {
    // A single & would be read as a shortcut mark, so a label such as A & B is stored as A && B
    // and shown with one sign. The accessible name below takes the undoubled text.
    _entries[i]->setText(QString(labels[i]).replace(QLatin1Char('&'), QStringLiteral("&&")));  // no mnemonics
    _entries[i]->setAccessibleName(labels[i]);
  }
}

// An empty closeDrawer is skipped, as calling an empty std::function throws. In the side bar the
// action simply runs.
void SideMenu::run(bool closesDrawer, const std::function<void()>& action) {
  // The drawer (and this menu with it) may go when it closes: keep what the action needs.
  if (_form == Form::Drawer && closesDrawer && _closeDrawer) _closeDrawer();
  action();
}

void SideMenu::openProfile() {
  const bool signedIn = _shell.context.account().isSignedIn();
  const bool showBack = _form == Form::Drawer;
  _shell.navigator.push(signedIn ? Screens::profile(_shell, showBack) : Screens::auth(_shell, showBack));
}

void SideMenu::openWebsite() {
  const QUrl website(_shell.context.settings().text("website"));
  // The task is not awaited: the click handler returns once launch() first suspends, which is why
  // failures are caught inside launch().
  launch(_shell.context.plugins().get<terrawick::plugins::UrlLauncher>(), website);
}

void SideMenu::shareApp() {
  QGuiApplication::clipboard()->setText(shareText(_shell.context.settings().text("website")));
  _shell.overlays.showSnackBar(QStringLiteral("App link copied to clipboard"));
}

void SideMenu::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  if (_form == Form::SideBar) {
    painter.setPen(Theme::color(Theme::Role::OutlineVariant));
    // The edge line runs inside the widget: at a width of 300 its x is 299.
    painter.drawLine(rect().topRight(), rect().bottomRight());
  }
}

}  // namespace zemlora
