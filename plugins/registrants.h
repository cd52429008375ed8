// The registration entries of the native plugins, in the order the host calls them.
#ifndef TERRAWICK_PLUGIN_REGISTRANTS_H
#define TERRAWICK_PLUGIN_REGISTRANTS_H

#include "terrawick/engine.h"

#if defined(_WIN32)
// Puts the entry in the DLL's export table, where it can be looked up by name.
#  define TW_PLUGIN_EXPORT __declspec(dllexport)
#else
// Keeps the entry exported even when the library is built with hidden visibility as the default.
#  define TW_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

// C linkage leaves these names unmangled, so a definition must match its name here exactly, and
// none can be overloaded.
TW_PLUGIN_EXPORT void DocumentDatabasePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void ConnectivityPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void WebviewWindowPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void FileSelectorPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void CloudCorePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void PdfRenderPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void PermissionsPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void PrintingPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void ScreenInfoPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
// Two source files define this entry, one for the desktop's file manager and one for Explorer, so
// a build links one of them.
TW_PLUGIN_EXPORT void SharePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void UrlLauncherPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
// Also defined twice, once over Qt widgets and once over Win32 handles.
TW_PLUGIN_EXPORT void WindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);
TW_PLUGIN_EXPORT void BringToFrontPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar);

#ifdef __cplusplus
}
#endif

#endif
