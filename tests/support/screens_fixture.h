/*
 * Builds an application context in a temporary home folder and a window with a navigator and
 * overlays around it, so screens can be opened as in the running program. The constructor writes
 * the unit tables and any preferences before the context reads them, then runs the event loop
 * while the units load. Tests then open screens and use waitUntil for work that finishes later.
 */
#pragma once

#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "memory_credential_store.h"
#include "tables_fixture.h"
#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/location_units/global_area_unit_provider.h"
#include "platform/preference_store.h"
#include "core/history/history_storage.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/shell.h"

namespace zemlora::test {

// A whole application context over small land-unit tables (Bihar, Patna sizes, Bigha selected,
// feet as the length unit unless a test stores another choice first), with a window holding the
// navigator and the overlays.
class ScreensEnv {
public:
  explicit ScreensEnv(const std::function<void(platform::PreferenceStore&)>& before = {},
                      platform::PluginDirectory plugins = {}) {
    QDir(home.path()).mkpath(QStringLiteral("host"));
    UnitsEnv::write(home.file(QStringLiteral("host/location_units.json")),
                    QByteArray::fromStdString(smallTables().dump()));
    // The store is confined to this block, so it is gone before the context opens the same
    // preference file.
    if (before) {
      platform::PreferenceStore prefs(home.file(QStringLiteral("prefs.json")));
      before(prefs);
    }
    AppContext::Services services{
        platform::Settings::fromJson({{"configHost", home.file(QStringLiteral("host")).toStdString()}}, home.path()),
        platform::HostInfo{}, std::move(plugins), home.file(QStringLiteral("prefs.json")), nullptr, credentials};
    context = std::make_unique<AppContext>(std::move(services));
    window.resize(800, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator = new Navigator(&window);
    layout->addWidget(navigator);
    overlays = std::make_unique<OverlayHost>(&window);
    navigator->push(new QLabel(QStringLiteral("home")));
    // Loading completes through the event loop, which has to be run here, for up to 5 seconds.
    waitUntil([this] { return context->unitProvider().isLoaded(); });
  }

  Shell shell() { return Shell{*context, *navigator, *overlays}; }
  GlobalAreaUnitProvider& provider() { return context->unitProvider(); }
  HistoryStorage::Loaded history() { return HistoryStorage::loadAllHistory(context->preferences()); }

  template <typename Screen, typename... Args>
  Screen* open(Args&&... args) {
    auto* screen = new Screen(shell(), std::forward<Args>(args)...);
    navigator->push(screen);
    window.show();
    // Lets the pending show and layout events run before the test touches the screen.
    QApplication::processEvents();
    return screen;
  }

  // The condition is tested before the first round and once more at the end, so it may run many
  // times and should have no side effects.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) QApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
  }

  // Members are destroyed from the bottom up: overlays before their window, the window before the
  // context its screens use, and the home folder last.
  TempHome home;
  // The credential store the context is given: in memory, so no keyring is needed.
  std::shared_ptr<MemoryCredentialStore> credentials = std::make_shared<MemoryCredentialStore>();
  std::unique_ptr<AppContext> context;
  QWidget window;
  Navigator* navigator;
  std::unique_ptr<OverlayHost> overlays;
};

// Replaces the whole text at once; this emits textChanged but not textEdited.
inline void type(QLineEdit* field, const QString& text) {
  field->setText(text);
}

}  // namespace zemlora::test
