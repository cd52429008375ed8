#pragma once

#include <string>
#include <vector>

namespace terrawick::host {

// The engine's start settings.
struct EngineProject {
  std::wstring assetsPath;
  std::wstring icuDataPath;
  std::wstring aotLibraryPath;
  std::string entrypoint;  // empty: the application's default entry
  std::vector<std::string> entrypointArguments;
  int gpuPreference = 0;
  int uiThreadPolicy = 0;

  // The settings for a data folder: its assets, icudtl.dat and the application app.so.
  static EngineProject forDataFolder(const std::wstring& folder);
};

}  // namespace terrawick::host
