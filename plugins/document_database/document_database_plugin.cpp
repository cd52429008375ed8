#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/cloud_core.h"

// The document database is registered so the registration order holds; the application never calls it.
void DocumentDatabasePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(
                                          new terrawick::plugins::DocumentDatabase()));
}
