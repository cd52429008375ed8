// The engine's C interface: exactly the operations the host programs use.
// Plain C so that a host needs no Qt (the Windows host builds with MinGW against it).
#ifndef TERRAWICK_ENGINE_H
#define TERRAWICK_ENGINE_H

#include <stddef.h>
#include <stdint.h>

#if defined(_WIN32)
#  define TW_ENGINE_EXPORT __declspec(dllexport)
#else
#  define TW_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct TwEngine_* TwEngineRef;
typedef struct TwViewController_* TwViewControllerRef;
typedef struct TwView_* TwViewRef;
typedef struct TwPluginRegistrar_* TwPluginRegistrarRef;

// A native window: an HWND on Windows, the engine's view widget (QWidget*) on Linux.
typedef void* TwNativeWindow;

typedef struct {
  // Paths are UTF-8 here; the Windows host converts its wide texts once.
  const char* assetsPath;
  const char* icuDataPath;     // accepted for compatibility, not needed by this engine
  const char* aotLibraryPath;  // the compiled application, data/app.so
  const char* entrypoint;      // NULL or "": the application's default entry
  int entrypointArgc;
  const char** entrypointArgv;
  int gpuPreference;
  int uiThreadPolicy;
} TwEngineProperties;

typedef void (*TwVoidCallback)(void* userData);

// Loads the application library; NULL when it cannot be loaded (the reason goes to stderr).
TW_ENGINE_EXPORT TwEngineRef TwEngineCreate(const TwEngineProperties* properties);
// Takes over the engine; NULL (and the engine destroyed) on failure.
TW_ENGINE_EXPORT TwViewControllerRef TwViewControllerCreate(int width, int height, TwEngineRef engine);
TW_ENGINE_EXPORT void TwViewControllerDestroy(TwViewControllerRef controller);
TW_ENGINE_EXPORT TwEngineRef TwViewControllerGetEngine(TwViewControllerRef controller);
TW_ENGINE_EXPORT TwViewRef TwViewControllerGetView(TwViewControllerRef controller);
TW_ENGINE_EXPORT void TwViewControllerForceRedraw(TwViewControllerRef controller);
// Returns nonzero and fills *result when the engine handled the message (Windows messages only).
TW_ENGINE_EXPORT int TwViewControllerHandleTopLevelWindowProc(TwViewControllerRef controller,
                                                              TwNativeWindow window, unsigned int message,
                                                              uintptr_t wparam, intptr_t lparam,
                                                              intptr_t* result);
TW_ENGINE_EXPORT TwNativeWindow TwViewGetNativeWindow(TwViewRef view);

TW_ENGINE_EXPORT TwPluginRegistrarRef TwEngineGetPluginRegistrar(TwEngineRef engine, const char* pluginName);
// Runs once, after the next frame the engine has finished (laid out and rendered the root view).
TW_ENGINE_EXPORT void TwEngineSetNextFrameCallback(TwEngineRef engine, TwVoidCallback callback, void* userData);
TW_ENGINE_EXPORT void TwEngineReloadSystemFonts(TwEngineRef engine);
// DPI of a monitor (96 = 100%); monitor is an HMONITOR on Windows and a screen index on Linux.
TW_ENGINE_EXPORT unsigned int TwGetDpiForMonitor(void* monitor);
TW_ENGINE_EXPORT void TwEngineResyncOutputStreams(void);

#ifdef __cplusplus
}
#endif

#endif
