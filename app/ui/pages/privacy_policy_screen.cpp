/*
 * Supplies the icons and the text function of the privacy page to `InfoPageScreen`, which does all
 * the building.
 */
#include "ui/pages/privacy_policy_screen.h"

namespace zemlora {

namespace {

InfoPageScreen::Look look() {
  InfoPageScreen::Look look;
  look.texts = &AppText::privacyPage;
  look.headerIcon = QStringLiteral("privacy_tip");
  // Matched to the cards by position, so the order has to follow the cards of the privacy text.
  look.cardIcons = {QStringLiteral("storage"),  QStringLiteral("work_history"), QStringLiteral("notifications_active"),
                    QStringLiteral("analytics"), QStringLiteral("security"),    QStringLiteral("link"),
                    QStringLiteral("manage_accounts")};
  look.closingIcon = QStringLiteral("verified_user");
  return look;
}

}  // namespace

PrivacyPolicyScreen::PrivacyPolicyScreen(Shell shell, QWidget* parent) : InfoPageScreen(shell, look(), parent) {
  setObjectName(QStringLiteral("privacyPolicyScreen"));
}

}  // namespace zemlora
