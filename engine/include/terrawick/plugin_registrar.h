// What a native plugin library uses of the engine at registration.
#ifndef TERRAWICK_PLUGIN_REGISTRAR_H
#define TERRAWICK_PLUGIN_REGISTRAR_H

#include "terrawick/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// The registrar's name, as the host asked for it.
TW_ENGINE_EXPORT const char* TwPluginRegistrarGetName(TwPluginRegistrarRef registrar);
// The engine's view (its QWidget); its top-level window is the host's main window.
TW_ENGINE_EXPORT TwNativeWindow TwPluginRegistrarGetView(TwPluginRegistrarRef registrar);

// Sees a message of the host's top-level window before the host does (Windows: an HWND and its
// message); returns nonzero and fills *result when it handled the message.
typedef int (*TwTopLevelWindowProcDelegate)(TwNativeWindow window, unsigned int message, uintptr_t wparam,
                                            intptr_t lparam, intptr_t* result, void* userData);
TW_ENGINE_EXPORT void TwPluginRegistrarRegisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                                          TwTopLevelWindowProcDelegate delegate,
                                                                          void* userData);
TW_ENGINE_EXPORT void TwPluginRegistrarUnregisterTopLevelWindowProcDelegate(TwPluginRegistrarRef registrar,
                                                                            TwTopLevelWindowProcDelegate delegate,
                                                                            void* userData);
// Publishes the plugin's implementation (a terrawick::plugins::Plugin*) under the registrar's name.
// The engine takes ownership and destroys it with the engine.
TW_ENGINE_EXPORT void TwPluginRegistrarPublish(TwPluginRegistrarRef registrar, void* plugin);

#ifdef __cplusplus
}
#endif

#endif
