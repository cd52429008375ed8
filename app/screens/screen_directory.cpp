/*
 * Maps each destination of the program to a function that builds its screen. The screen functions
 * all go through notBuilt, which makes a NotBuiltScreen with the destination's title. Most titles
 * are looked up in the current language at the moment of the call, while a few are fixed English
 * text. openLocationSelector differs: it returns no widget and reports through the overlay.
 */
#include "screens/screen_directory.h"

#include "core/app_language.h"
#include "core/app_text.h"
#include "core/app_context.h"
#include "screens/not_built_screen.h"
#include "widgets/overlay_host.h"

namespace zemlora::Screens {

namespace {

// The screen is made without a parent, so whoever receives it must take ownership.
QWidget* notBuilt(Shell shell, const QString& title) { return new NotBuiltScreen(shell, title); }
// Asked anew on every call, so a screen opened after a language change gets the new title.
bool hindi(Shell shell) { return shell.context.language().isHindi(); }

}  // namespace

QWidget* heronsTriangle(Shell shell) { return notBuilt(shell, AppText::heron(hindi(shell))); }
QWidget* parallelPlotArea(Shell shell) { return notBuilt(shell, AppText::parallelPlotTitle(hindi(shell))); }
QWidget* rightAngleTriangle(Shell shell) { return notBuilt(shell, AppText::rightTriangleTitle(hindi(shell))); }
QWidget* squareArea(Shell shell) { return notBuilt(shell, AppText::squareTitle(hindi(shell))); }
QWidget* rectangleArea(Shell shell) { return notBuilt(shell, AppText::rectangleTitle(hindi(shell))); }
QWidget* areaUnitConversion(Shell shell) { return notBuilt(shell, AppText::unitTitle(hindi(shell))); }
QWidget* mapMeasure(Shell shell) { return notBuilt(shell, AppText::mapTitle(hindi(shell))); }
// This title is the same in both languages, so the language is not consulted.
QWidget* angleFinder(Shell shell) { return notBuilt(shell, QStringLiteral("Angle Finder")); }
QWidget* virtualAmin(Shell shell) { return notBuilt(shell, AppText::virtualAminTitle(hindi(shell))); }
QWidget* onlinePortals(Shell shell) { return notBuilt(shell, AppText::onlinePortals(hindi(shell))); }
QWidget* history(Shell shell) { return notBuilt(shell, AppText::history(hindi(shell))); }
QWidget* batwaraProjectList(Shell shell) { return notBuilt(shell, QStringLiteral("Batwara Projects")); }
QWidget* suggestions(Shell shell) { return notBuilt(shell, QStringLiteral("User Suggestions")); }
QWidget* aboutUs(Shell shell) { return notBuilt(shell, AppText::aboutTitle(hindi(shell))); }
QWidget* termsConditions(Shell shell) { return notBuilt(shell, AppText::terms(hindi(shell))); }
QWidget* privacyPolicy(Shell shell) { return notBuilt(shell, AppText::privacy(hindi(shell))); }
QWidget* auth(Shell shell, bool) { return notBuilt(shell, QStringLiteral("Sign in")); }
QWidget* profile(Shell shell, bool) { return notBuilt(shell, QStringLiteral("My Profile")); }

// Shows a message over the current screen, so there is nothing for the caller to push or own.
void openLocationSelector(Shell shell) {
  shell.overlays.showSnackBar(QStringLiteral("Choosing the location and units is not built yet."));
}

}  // namespace zemlora::Screens
