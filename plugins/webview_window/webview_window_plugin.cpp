#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/webview_window.h"

namespace {

class UnavailableWebviewWindow final : public terrawick::plugins::WebviewWindow {
public:
  QCoro::Task<std::optional<QUrl>> signIn(QUrl, QString, QString) override {
    terrawick::plugins::throwNotAvailable("The sign-in window");
    co_return std::nullopt;
  }
};

}  // namespace

void WebviewWindowPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new UnavailableWebviewWindow()));
}
