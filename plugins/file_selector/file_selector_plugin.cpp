/*
 * Creates the dialog-based file selector around the registrar's view and publishes it as a plugin.
 */
#include "file_selector/file_dialog_selector.h"
#include "registrants.h"
#include "terrawick/plugin_registrar.h"

void FileSelectorPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(TwPluginRegistrarGetView(registrar));
  TwPluginRegistrarPublish(registrar,
                           static_cast<terrawick::plugins::Plugin*>(new terrawick::plugins::FileDialogSelector(view)));
}
