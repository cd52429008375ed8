/*
 * Answers the engine's C interface with plain windows and a log in place of rendering. Each
 * process has one State, which the C functions, the view's window procedure and the
 * recording_engine functions share without locking. The host creates an engine, hands it to a view
 * controller that owns it from then on, and asks for redraws, which become posted messages to the
 * view. Drawing a frame counts it, logs it and fires the host's one-shot callback. Tests change
 * the options before the host makes its calls, and read the events afterwards.
 */
#include "recording_engine.h"

#include <shellscalingapi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "terrawick/engine.h"
#include "terrawick/plugin_registrar.h"

namespace {

// Private message that makes the view draw. It is posted, not sent, so a requested frame comes
// from the message loop after the requesting call has returned.
constexpr UINT kDrawFrame = WM_APP + 1;
constexpr UINT_PTR kCloseTimer = 1;

struct State {
  recording_engine::Options options;
  std::vector<std::string> events;
  std::vector<UINT> offered;
  int frames = 0;
  bool framePending = false;
  // View of the latest scheduled frame, kept so that releaseFrames can post to it without being
  // given an engine.
  HWND pendingView = nullptr;
};

// Created on first use and never deleted, so calls late in process shutdown still find it. The
// environment is read just this once; reset() later restores the plain defaults, not the
// environment's choices.
State& state() {
  static State* s = [] {
    auto* fresh = new State;
    if (const char* fail = std::getenv("TW_RECORDING_FAIL")) {
      fresh->options.failEngine = std::string(fail) == "engine";
      fresh->options.failViewController = std::string(fail) == "view_controller";
    }
    if (const char* close = std::getenv("TW_RECORDING_CLOSE")) fresh->options.closeWhenShown = close[0] == '1';
    return fresh;
  }();
  return *s;
}

// The file is opened in append mode and closed again for each event, so lines already written
// survive if the process is ended abruptly. The log is written before the event is moved into the
// list, which leaves the string empty-handed.
void record(std::string event) {
  if (const char* path = std::getenv("TW_RECORDING_LOG")) {
    if (FILE* log = std::fopen(path, "ab")) {
      std::fprintf(log, "%s\n", event.c_str());
      std::fclose(log);
    }
  }
  state().events.push_back(std::move(event));
}

}  // namespace

struct TwPluginRegistrar_ {
  std::string name;
  // Not owned: the engine owns its registrars, so this pointer lives as long as they do.
  TwEngine_* engine;
};

struct TwEngine_ {
  HWND view = nullptr;
  TwVoidCallback nextFrame = nullptr;
  void* nextFrameUserData = nullptr;
  // Held by pointer, because the host keeps the addresses it is given and the vector may move its
  // elements as it grows.
  std::vector<std::unique_ptr<TwPluginRegistrar_>> registrars;
};

struct TwViewController_ {
  std::unique_ptr<TwEngine_> engine;
};

namespace {

void drawFrame(TwEngine_* engine) {
  State& s = state();
  // Cleared before the callback runs, so a redraw requested from inside the callback is scheduled
  // and not taken for a duplicate.
  s.framePending = false;
  ++s.frames;
  record("frame " + std::to_string(s.frames));
  if (TwVoidCallback callback = engine->nextFrame) {
    // Cleared before the call: the callback fires once, and it may register a successor without
    // having it wiped afterwards.
    engine->nextFrame = nullptr;
    callback(engine->nextFrameUserData);
  }
  // Restarting a timer with the same id replaces it, so further frames postpone the close and do
  // not add a second one.
  if (s.options.closeWhenShown && IsWindowVisible(GetAncestor(engine->view, GA_ROOT)))
    SetTimer(engine->view, kCloseTimer, 50, nullptr);
}

void scheduleFrame(TwEngine_* engine) {
  State& s = state();
  // Requests made while a frame is pending merge into it: three redraws in a row give one frame.
  // With holdFrames set the request is just remembered until releaseFrames posts it.
  if (s.framePending) return;
  s.framePending = true;
  s.pendingView = engine->view;
  if (!s.options.holdFrames) PostMessageW(engine->view, kDrawFrame, 0, 0);
}

LRESULT CALLBACK viewProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // Null for messages that arrive while the window is still being created, since the pointer is
  // stored after createView returns.
  auto* engine = reinterpret_cast<TwEngine_*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  switch (message) {
    case kDrawFrame:
      if (engine) drawFrame(engine);
      return 0;
    case WM_TIMER:
      if (wparam == kCloseTimer) {
        KillTimer(window, kCloseTimer);
        record("closing");
        PostMessageW(GetAncestor(window, GA_ROOT), WM_CLOSE, 0, 0);
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      FillRect(dc, &paint.rcPaint, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      EndPaint(window, &paint);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

HWND createView(int width, int height) {
  // The static initialiser registers the class once per process; later views reuse it.
  static const bool registered = [] {
    WNDCLASSW viewClass{};
    viewClass.lpfnWndProc = viewProcedure;
    viewClass.hInstance = GetModuleHandleW(nullptr);
    viewClass.lpszClassName = L"RecordingEngineView";
    return RegisterClassW(&viewClass) != 0;
  }();
  (void)registered;
  // A child from the start, parked under the message-only window until the host adopts it.
  return CreateWindowExW(0, L"RecordingEngineView", L"", WS_CHILD | WS_VISIBLE, 0, 0, width, height, HWND_MESSAGE,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

namespace recording_engine {

Options& options() { return state().options; }

void reset() {
  State& s = state();
  s.options = Options{};
  s.events.clear();
  s.offered.clear();
  s.frames = 0;
  s.framePending = false;
  s.pendingView = nullptr;
}

std::vector<std::string> events() { return state().events; }
std::vector<UINT> offeredMessages() { return state().offered; }
int frameCount() { return state().frames; }

void releaseFrames() {
  State& s = state();
  s.options.holdFrames = false;
  // The pending flag stays set until drawFrame runs, so redraws requested in between still merge
  // into this frame.
  if (s.framePending && s.pendingView) PostMessageW(s.pendingView, kDrawFrame, 0, 0);
}

}  // namespace recording_engine

extern "C" {

TwEngineRef TwEngineCreate(const TwEngineProperties* properties) {
  record(std::string("create_engine aot=") + (properties->aotLibraryPath ? properties->aotLibraryPath : "") +
         " args=" + std::to_string(properties->entrypointArgc));
  for (int i = 0; i < properties->entrypointArgc; ++i) record(std::string("arg:") + properties->entrypointArgv[i]);
  if (state().options.failEngine) return nullptr;
  return new TwEngine_;
}

TwViewControllerRef TwViewControllerCreate(int width, int height, TwEngineRef engine) {
  record("create_view_controller " + std::to_string(width) + "x" + std::to_string(height));
  if (!engine) return nullptr;
  if (state().options.failViewController) {
    // The engine belongs to this function as soon as it is passed in, so it is deleted on failure
    // too and the host must not use it again.
    delete engine;
    return nullptr;
  }
  auto* controller = new TwViewController_{std::unique_ptr<TwEngine_>(engine)};
  engine->view = createView(width, height);
  SetWindowLongPtrW(engine->view, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(engine));
  // Like a real engine, the first frame may be finished before the host asks to hear of one.
  if (!state().options.holdFrames) drawFrame(engine);
  return controller;
}

void TwViewControllerDestroy(TwViewControllerRef controller) {
  if (!controller) return;
  record("destroy_view_controller");
  // The window goes before the engine, so its procedure cannot run later with a pointer to a
  // deleted engine.
  DestroyWindow(controller->engine->view);
  delete controller;
}

TwEngineRef TwViewControllerGetEngine(TwViewControllerRef controller) {
  return controller ? controller->engine.get() : nullptr;
}

TwViewRef TwViewControllerGetView(TwViewControllerRef controller) {
  return controller ? reinterpret_cast<TwViewRef>(controller->engine->view) : nullptr;
}

void TwViewControllerForceRedraw(TwViewControllerRef controller) {
  record("force_redraw");
  scheduleFrame(controller->engine.get());
}

int TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef, TwNativeWindow, unsigned int message, uintptr_t,
                                             intptr_t, intptr_t* result) {
  State& s = state();
  // Noted before the claim is decided, so claimed messages appear in the list as well. A
  // claimedMessage of 0 claims nothing.
  s.offered.push_back(message);
  if (s.options.claimedMessage == 0 || message != s.options.claimedMessage) return 0;
  *result = s.options.claimedResult;
  return 1;
}

TwNativeWindow TwViewGetNativeWindow(TwViewRef view) { return reinterpret_cast<HWND>(view); }

TwPluginRegistrarRef TwEngineGetPluginRegistrar(TwEngineRef engine, const char* pluginName) {
  record(std::string("registrar ") + pluginName);
  engine->registrars.push_back(std::make_unique<TwPluginRegistrar_>(TwPluginRegistrar_{pluginName, engine}));
  return engine->registrars.back().get();
}

void TwEngineSetNextFrameCallback(TwEngineRef engine, TwVoidCallback callback, void* userData) {
  record("set_next_frame_callback");
  engine->nextFrame = callback;
  engine->nextFrameUserData = userData;
}

void TwEngineReloadSystemFonts(TwEngineRef) { record("reload_fonts"); }

unsigned int TwGetDpiForMonitor(void* monitor) {
  UINT x = 0;
  UINT y = 0;
  // Falls back to the screen's DPI when the monitor query fails or reports 0.
  if (SUCCEEDED(GetDpiForMonitor(static_cast<HMONITOR>(monitor), MDT_EFFECTIVE_DPI, &x, &y)) && x != 0) return x;
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<unsigned int>(dpi);
}

void TwEngineResyncOutputStreams(void) { record("resync_output_streams"); }

const char* TwPluginRegistrarGetName(TwPluginRegistrarRef registrar) { return registrar->name.c_str(); }

// Read through the engine at each call, so it is null until a view controller has been created.
TwNativeWindow TwPluginRegistrarGetView(TwPluginRegistrarRef registrar) { return registrar->engine->view; }

void TwPluginRegistrarPublish(TwPluginRegistrarRef registrar, void*) {
  record(std::string("publish ") + registrar->name);
}

}  // extern "C"
