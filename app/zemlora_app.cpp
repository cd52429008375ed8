#include "zemlora_app.h"

#include <QApplication>
#include <QLocale>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/splash/splash_screen.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

ZemloraApp::ZemloraApp(AppContext& context, QWidget* parent) : QWidget(parent), _context(context) {
  setObjectName(QStringLiteral("zemloraApp"));
  setWindowTitle(QStringLiteral("Zemlora"));
  // Texts follow the language switch, never the locale.
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _navigator = new Navigator(this);
  layout->addWidget(_navigator);
  _overlays = new OverlayHost(this);

  // The text font follows the language, so Hindi texts find their glyphs in the first family.
  if (auto* application = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // Enter presses the focused button on every screen, as Space does.
    EnterKeyPress::installForEveryButton(application);
    AppLanguage& language = _context.language();
    Theme::applyTextFont(*application, language.language());
    connect(&language, &AppLanguage::changed, this,
            [application, &language] { Theme::applyTextFont(*application, language.language()); });
  }

  _navigator->push(new SplashScreen(shell()));
}

Shell ZemloraApp::shell() const { return Shell{_context, *_navigator, *_overlays}; }

}  // namespace zemlora
