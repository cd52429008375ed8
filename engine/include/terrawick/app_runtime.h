// What the engine offers the compiled application (data/app.so). C++ on both sides: the engine
// and the application share Qt; only the host stays behind the C interface.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace terrawick {
namespace plugins {
class Plugin;
}

class AppRuntime {
public:
  virtual ~AppRuntime() = default;

  // The engine's view: the application puts its root view into it with runApp.
  virtual QWidget* view() const = 0;
  // Makes `root` the root view (the view takes ownership) and schedules the first frame.
  virtual void runApp(QWidget* root) = 0;
  // The plugin registered under `registrarName`, or nullptr.
  virtual plugins::Plugin* plugin(const char* registrarName) const = 0;
  virtual QStringList entrypointArguments() const = 0;
  // The engine's asset folder (data/assets beside app.so).
  virtual QString assetsPath() const = 0;
  // The folder that holds app.so.
  virtual QString dataPath() const = 0;
  virtual void scheduleFrame() = 0;
};

}  // namespace terrawick

// The application's one exported entry, run on the event loop once the view exists.
#define TERRAWICK_APP_ENTRY_SYMBOL "terrawick_app_main"
extern "C" {
typedef void (*TerrawickAppEntry)(terrawick::AppRuntime* runtime);
}
