#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/cloud_core.h"

namespace {

// Nothing of the cloud SDK is used after its initialisation, so initialising means checking that the
// deployment gave the options a default app needs.
class LocalCloudCore final : public terrawick::plugins::CloudCore {
public:
  QCoro::Task<> initializeApp(terrawick::plugins::CloudOptions options) override {
    if (options.apiKey.isEmpty() || options.appId.isEmpty() || options.projectId.isEmpty())
      throw terrawick::plugins::PlatformError(
          "invalid_options", QStringLiteral("The cloud options need an API key, an app id and a project id."));
    _initialized = true;
    co_return;
  }

private:
  bool _initialized = false;
};

}  // namespace

void CloudCorePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new LocalCloudCore()));
}
