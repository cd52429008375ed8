/*
 * Starts the Windows host and pumps its messages. runHost first settles where standard output
 * goes, then initialises COM, builds the engine settings from the data folder and command line,
 * opens the window and loops until a quit message. The console steps come first so that later
 * start-up errors written to stderr can be seen.
 */
#include "host_entry.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>
#include <memory>

#include "engine_host_window.h"
#include "terrawick/engine.h"
#include "text_conversion.h"

namespace terrawick::host {

namespace {

// GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE when the
// call fails.
bool hasUsableHandle(DWORD which) {
  HANDLE handle = GetStdHandle(which);
  return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// Points a C stream at the console; when that fails, duplicates standard output onto its descriptor.
void reopenOnConsole(FILE* stream, int descriptor) {
  if (!std::freopen("CONOUT$", "w", stream)) _dup2(_fileno(stdout), descriptor);
}

void resyncStreams() {
  std::ios::sync_with_stdio(true);
  // Writes made while there was no console may have left error flags set, and a stream in that
  // state drops all further output.
  std::cout.clear();
  std::cerr.clear();
  TwEngineResyncOutputStreams();
}

}  // namespace

void attachDebugConsole() {
  // Fails if the process already has a console; the streams then stay as they are.
  if (!AllocConsole()) return;
  reopenOnConsole(stdout, 1);
  reopenOnConsole(stderr, 2);
  resyncStreams();
}

std::vector<std::string> commandLineArguments() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  if (!arguments) return {};
  std::vector<std::string> utf8;
  for (int i = 1; i < count; ++i) utf8.push_back(utf16ToUtf8(arguments[i]));
  LocalFree(arguments);
  return utf8;
}

std::wstring dataFolderBesideProgram() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L"data";
    // A full buffer means the path was cut off. With a 300-character path the first call fills all
    // 260, the buffer doubles to 520, and the second call returns 300, which becomes the final
    // length.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto slash = path.find_last_of(L"\\/");
  // The slash is kept, so C:\app\host.exe gives C:\app\data.
  return (slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1)) + L"data";
}

int runHost(const std::wstring& dataFolder) {
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Started from a command prompt without redirection: the streams have nowhere to go until
    // they are pointed at the prompt's console.
    if (!hasUsableHandle(STD_OUTPUT_HANDLE)) reopenOnConsole(stdout, 1);
    // A stream redirected to a file or pipe has a usable handle and keeps its target.
    if (!hasUsableHandle(STD_ERROR_HANDLE)) reopenOnConsole(stderr, 2);
    resyncStreams();
  } else if (IsDebuggerPresent()) {
    attachDebugConsole();
  }

  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);

  EngineProject project = EngineProject::forDataFolder(dataFolder);
  project.entrypointArguments = commandLineArguments();

  auto window = std::make_unique<EngineHostWindow>(std::move(project));
  if (!window->openWindow(L"terrawick", LogicalPoint{10, 10}, LogicalSize{1280, 720})) {
    window.reset();
    return 1;
  }
  window->setExitOnClose(true);

  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error, so both end the loop.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  CoUninitialize();
  window.reset();
  return 0;
}

}  // namespace terrawick::host
