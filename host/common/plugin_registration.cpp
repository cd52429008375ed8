/*
 * Registers the native plugins with an engine. registerNativePlugins walks a constant table from
 * top to bottom, asks the engine for a registrar under each name and passes it straight to the
 * function paired with that name. Both host windows call it once their engine exists and before
 * they embed its view.
 */
#include "engine_host_window.h"
#include "registrants.h"

namespace terrawick::host {

namespace {

struct Registrant {
  const char* registrarName;
  void (*registerWith)(TwPluginRegistrarRef);
};

// The fixed registration order.
constexpr Registrant kRegistrants[] = {
    {"terrawick.document_database", DocumentDatabasePluginRegisterWithRegistrar},
    {"terrawick.connectivity", ConnectivityPluginRegisterWithRegistrar},
    {"terrawick.webview_window", WebviewWindowPluginRegisterWithRegistrar},
    {"terrawick.file_selector", FileSelectorPluginRegisterWithRegistrar},
    {"terrawick.cloud_core", CloudCorePluginRegisterWithRegistrar},
    {"terrawick.pdf_render", PdfRenderPluginRegisterWithRegistrar},
    {"terrawick.permissions", PermissionsPluginRegisterWithRegistrar},
    {"terrawick.printing", PrintingPluginRegisterWithRegistrar},
    {"terrawick.screen_info", ScreenInfoPluginRegisterWithRegistrar},
    {"terrawick.share", SharePluginRegisterWithRegistrar},
    {"terrawick.url_launcher", UrlLauncherPluginRegisterWithRegistrar},
    {"terrawick.window_manager", WindowManagerPluginRegisterWithRegistrar},
    {"terrawick.bring_to_front", BringToFrontPluginRegisterWithRegistrar},
};

}  // namespace

// Null is not handled here: the callers first check that their view controller returns an engine.
void registerNativePlugins(TwEngineRef engine) {
  for (const Registrant& r : kRegistrants) r.registerWith(TwEngineGetPluginRegistrar(engine, r.registrarName));
}

}  // namespace terrawick::host
