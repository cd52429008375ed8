#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/file_selector.h"

namespace {

class UnavailableFileSelector final : public terrawick::plugins::FileSelector {
public:
  QCoro::Task<std::optional<QString>> openFile(QList<terrawick::plugins::FileTypeGroup>) override {
    terrawick::plugins::throwNotAvailable("Choosing files");
    co_return std::nullopt;
  }
};

}  // namespace

void FileSelectorPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new UnavailableFileSelector()));
}
