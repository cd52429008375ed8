/*
 * Builds the engine's start settings by appending fixed names to a folder, without checking that
 * the files exist.
 */
#include "engine_project.h"

namespace terrawick::host {

EngineProject EngineProject::forDataFolder(const std::wstring& folder) {
  EngineProject project;
  project.assetsPath = folder + L"\\assets";
  project.icuDataPath = folder + L"\\icudtl.dat";
  project.aotLibraryPath = folder + L"\\app.so";
  return project;
}

}  // namespace terrawick::host
