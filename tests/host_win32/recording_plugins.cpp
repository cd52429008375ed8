// The thirteen plugin registration entries, each recording that it was called and with which registrar.
#include "recording_engine.h"
#include "registrants.h"
#include "terrawick/plugin_registrar.h"

namespace {
// Publishing without a plugin object is enough to leave a line in the record. That line carries
// the registrar's name, not the entry's: a registrar requested as "X" gives "registrar X" and then
// "publish X".
void registered(TwPluginRegistrarRef registrar) { TwPluginRegistrarPublish(registrar, nullptr); }
}  // namespace

extern "C" {
// The thirteen bodies are alike, so the record tells them apart just by the names the host asked
// for. C linkage keeps the symbols unmangled, so these names must match the declarations exactly.
void DocumentDatabasePluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void ConnectivityPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void WebviewWindowPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void FileSelectorPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void CloudCorePluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void PdfRenderPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void PermissionsPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void PrintingPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void ScreenInfoPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void SharePluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void UrlLauncherPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void WindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
void BringToFrontPluginRegisterWithRegistrar(TwPluginRegistrarRef r) { registered(r); }
}
