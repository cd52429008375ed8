#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/share.h"

namespace {

class UnavailableShare final : public terrawick::plugins::Share {
public:
  QCoro::Task<> shareFiles(QStringList, QString) override {
    terrawick::plugins::throwNotAvailable("Sharing files");
    co_return;
  }
};

}  // namespace

void SharePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new UnavailableShare()));
}
