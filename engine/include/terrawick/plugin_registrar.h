// What a native plugin library uses of the engine at registration.
#ifndef TERRAWICK_PLUGIN_REGISTRAR_H
#define TERRAWICK_PLUGIN_REGISTRAR_H

#include "terrawick/engine.h"

#ifdef __cplusplus
extern "C" {
#endif

// The registrar's name, as the host asked for it.
TW_ENGINE_EXPORT const char* TwPluginRegistrarGetName(TwPluginRegistrarRef registrar);
// The engine's view; its top-level window is the host's main window.
TW_ENGINE_EXPORT TwNativeWindow TwPluginRegistrarGetView(TwPluginRegistrarRef registrar);
// Publishes the plugin's implementation (a terrawick::plugins::Plugin*) under the registrar's name.
// The engine takes ownership and destroys it with the engine.
TW_ENGINE_EXPORT void TwPluginRegistrarPublish(TwPluginRegistrarRef registrar, void* plugin);

#ifdef __cplusplus
}
#endif

#endif
