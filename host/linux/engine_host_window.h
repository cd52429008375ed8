#pragma once

#include <string>
#include <vector>

#include "host_window.h"
#include "terrawick/engine.h"

namespace terrawick::host {

// The engine's start settings.
struct EngineProject {
  std::string assetsPath;
  std::string icuDataPath;
  std::string aotLibraryPath;
  std::string entrypoint;
  std::vector<std::string> entrypointArguments;
  int gpuPreference = 0;
  int uiThreadPolicy = 0;

  // The settings for a data folder ("data" beside the program).
  static EngineProject forDataFolder(const std::string& folder);
};

// The main window: starts the engine, registers the plugins, embeds the engine's view and shows
// itself once the engine has finished its first frame.
class EngineHostWindow : public HostWindow {
public:
  explicit EngineHostWindow(EngineProject project);
  ~EngineHostWindow() override;

  TwViewControllerRef viewController() const { return _viewController; }

protected:
  bool onCreated() override;
  void onDestroying() override;
  bool handleWindowEvent(QEvent* event) override;

private:
  static void showOnFirstFrame(void* self);

  EngineProject _project;
  TwViewControllerRef _viewController = nullptr;
};

void registerNativePlugins(TwEngineRef engine);

}  // namespace terrawick::host
