/*
 * Opens web addresses in the desktop's default handler; canLaunch and launch share one test, so
 * they agree on what is allowed.
 */
#include <QDesktopServices>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/url_launcher.h"

namespace {

bool isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

// Addresses come from remote documents, so nothing but web addresses is handed to the desktop.
class DesktopUrlLauncher final : public terrawick::plugins::UrlLauncher {
public:
  QCoro::Task<bool> canLaunch(QUrl url) override { co_return isWebAddress(url); }
  QCoro::Task<bool> launch(QUrl url) override {
    // Tested again here because a caller may launch without asking canLaunch first.
    if (!isWebAddress(url)) co_return false;
    co_return QDesktopServices::openUrl(url);
  }
};

}  // namespace

void UrlLauncherPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new DesktopUrlLauncher()));
}
