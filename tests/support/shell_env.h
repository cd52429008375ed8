#pragma once

#include <memory>

#include <QStringList>
#include <QUrl>
#include <QVBoxLayout>
#include <QWidget>

#include "core/app/app_context.h"
#include "temp_home.h"
#include "terrawick/plugins/url_launcher.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/shell.h"

namespace zemlora::test {

// Remembers every address it is asked to open.
class RecordingUrlLauncher : public terrawick::plugins::UrlLauncher {
public:
  QCoro::Task<bool> canLaunch(QUrl) override { co_return true; }
  QCoro::Task<bool> launch(QUrl url) override {
    launched << url.toString(QUrl::FullyEncoded);
    co_return true;
  }
  QStringList launched;
};

// An application context with the shipped data folder (logo, settings' website) and a recording URL
// launcher, and a window holding the navigator and the overlays. The preference file can outlive the
// environment (`prefsFile`), so a second environment is "the next start".
class ShellEnv {
public:
  explicit ShellEnv(QSize size = {800, 600}, QString prefsFile = {}, nlohmann::json settings = {}) {
    if (prefsFile.isEmpty()) prefsFile = home.file(QStringLiteral("prefs.json"));
    settings["website"] = "https://zemlora.in";
    AppContext::Services services{
        platform::Settings::fromJson(settings, QStringLiteral(ZEMLORA_DATA_SOURCE)), platform::HostInfo::fromRunningHost(),
        platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
          return QByteArray(name) == terrawick::plugins::UrlLauncher::kRegistrarName ? &launcher : nullptr;
        }),
        prefsFile, nullptr};
    context = std::make_unique<AppContext>(std::move(services));
    window.resize(size);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    navigator = new Navigator(&window);
    layout->addWidget(navigator);
    overlays = std::make_unique<OverlayHost>(&window);
    window.show();
  }

  Shell shell() { return Shell{*context, *navigator, *overlays}; }

  TempHome home;
  RecordingUrlLauncher launcher;
  std::unique_ptr<AppContext> context;
  QWidget window;
  Navigator* navigator;
  std::unique_ptr<OverlayHost> overlays;
};

}  // namespace zemlora::test
