/*
 * Supplies the icons and the text function of the terms page to `InfoPageScreen`, which does all
 * the building.
 */
#include "ui/pages/terms_conditions_screen.h"

namespace zemlora {

namespace {

InfoPageScreen::Look look() {
  InfoPageScreen::Look look;
  look.texts = &AppText::termsPage;
  look.headerIcon = QStringLiteral("gavel");
  // Matched to the cards by position, so a card added to the terms text needs its icon at the same
  // place.
  look.cardIcons = {QStringLiteral("check_circle"), QStringLiteral("calculate"),     QStringLiteral("work_history"),
                    QStringLiteral("notifications_active"), QStringLiteral("person"), QStringLiteral("shield"),
                    QStringLiteral("system_update"), QStringLiteral("block")};
  look.closingIcon = QStringLiteral("verified");
  return look;
}

}  // namespace

TermsConditionsScreen::TermsConditionsScreen(Shell shell, QWidget* parent) : InfoPageScreen(shell, look(), parent) {
  setObjectName(QStringLiteral("termsConditionsScreen"));
}

}  // namespace zemlora
