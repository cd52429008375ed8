// Share on Windows: there is no share sheet for a desktop program, so the files are shown selected
// in Explorer, where the user can send them on. Explorer is started with an argument list (the path
// is one argument of its own), never through a command string or a shell.
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/share.h"

namespace {

using terrawick::plugins::PlatformError;

class ExplorerShare final : public terrawick::plugins::Share {
public:
  QCoro::Task<> shareFiles(QStringList paths, QString) override {
    if (paths.isEmpty()) throw PlatformError("no_files", QStringLiteral("There is no file to share."));
    for (const QString& path : paths) {
      if (!QFileInfo(path).isFile())
        throw PlatformError("missing_file", QStringLiteral("%1 does not exist.").arg(path));
    }
    // Explorer selects one item per window; the first file stands for the set (they share a folder).
    const QString file = QDir::toNativeSeparators(QFileInfo(paths.first()).absoluteFilePath());
    if (!QProcess::startDetached(QStringLiteral("explorer.exe"), {QStringLiteral("/select,") + file}))
      throw PlatformError("share_failed", QStringLiteral("Explorer could not show %1.").arg(paths.first()));
    co_return;
  }
};

}  // namespace

void SharePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new ExplorerShare()));
}
