/*
 * Describes the About page as data, its texts, header picture and icons, and leaves the layout and
 * the language switch to `InfoPageScreen`.
 */
#include "ui/pages/about_us_screen.h"

#include "core/app/app_context.h"

namespace zemlora {

namespace {

InfoPageScreen::Look look(const Shell& shell) {
  InfoPageScreen::Look look;
  look.texts = &AppText::aboutPage;
  look.headerImage =
      shell.context.logoFile();
  look.cardIcons = {QStringLiteral("calculate"),     QStringLiteral("call_split"),   QStringLiteral("map"),
                    QStringLiteral("support_agent"), QStringLiteral("work_history"), QStringLiteral("language")};
  look.closingIcon = QStringLiteral("flag");
  look.closingIconBeside = true;
  return look;
}

}  // namespace

AboutUsScreen::AboutUsScreen(Shell shell, QWidget* parent) : InfoPageScreen(shell, look(shell), parent) {
  // Runs after the base constructor, so it replaces the object name `infoPage` set there.
  setObjectName(QStringLiteral("aboutUsScreen"));
}

}  // namespace zemlora
