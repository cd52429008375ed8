#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

#include <qcoro/qcorosignal.h>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/share.h"

namespace {

using terrawick::plugins::PlatformError;

// The desktop has no share sheet here: the files are shown in the file manager, where the user can
// send them on. Only fixed calls with the paths as arguments; no command line is ever built.
class FileManagerShare final : public terrawick::plugins::Share {
public:
  QCoro::Task<> shareFiles(QStringList paths, QString) override {
    if (paths.isEmpty()) throw PlatformError("no_files", QStringLiteral("There is no file to share."));
    QStringList uris;
    for (const QString& path : paths) {
      const QFileInfo info(path);
      if (!info.isFile()) throw PlatformError("missing_file", QStringLiteral("%1 does not exist.").arg(path));
      uris << QUrl::fromLocalFile(info.absoluteFilePath()).toString(QUrl::FullyEncoded);
    }
    if (co_await showInFileManager(uris)) co_return;
    // No file manager answers on the session bus: open the folder instead.
    const QUrl folder = QUrl::fromLocalFile(QFileInfo(paths.first()).absolutePath());
    if (!QDesktopServices::openUrl(folder))
      throw PlatformError("share_failed", QStringLiteral("No file manager could show %1.").arg(paths.first()));
  }

private:
  static QCoro::Task<bool> showInFileManager(QStringList uris) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) co_return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << uris << QString();
    QDBusPendingCallWatcher watcher(bus.asyncCall(call, 10000));
    if (!watcher.isFinished()) co_await qCoro(&watcher, &QDBusPendingCallWatcher::finished);
    co_return !watcher.isError();
  }
};

}  // namespace

void SharePluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new FileManagerShare()));
}
