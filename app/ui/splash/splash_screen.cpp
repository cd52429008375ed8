#include "ui/splash/splash_screen.h"

#include <iostream>

#include <QDir>
#include <QPainter>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "core/app/app_config.h"
#include "core/app/app_context.h"
#include "core/async/pause.h"
#include "ui/home/home_screen.h"
#include "ui/splash/notice_dialog.h"
#include "core/promo/promo_slider_service.h"
#include "terrawick/plugins/cloud_core.h"
#include "terrawick/plugins/connectivity.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "platform/preference_store.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

using terrawick::plugins::CloudOptions;

// The connection kinds the check can name; any other name is "none".
bool saysOffline(const QStringList& kinds) {
  static const QStringList known = {QStringLiteral("bluetooth"), QStringLiteral("wifi"), QStringLiteral("ethernet"),
                                    QStringLiteral("mobile"),    QStringLiteral("vpn"),  QStringLiteral("other")};
  for (const QString& kind : kinds)
    if (!known.contains(kind.trimmed())) return true;
  return false;
}

CloudOptions cloudOptions(const platform::Settings& settings) {
  const auto cloud = settings.values().value("cloud", nlohmann::json::object());
  auto text = [&cloud](const char* key) {
    const auto it = cloud.find(key);
    return it != cloud.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
  };
  CloudOptions options;
  options.apiKey = text("apiKey");
  options.appId = text("appId");
  options.messagingSenderId = text("messagingSenderId");
  options.projectId = text("projectId");
  options.authDomain = text("authDomain");
  options.storageBucket = text("storageBucket");
  options.measurementId = text("measurementId");
  return options;
}

QCoro::Task<> fetchPromoSlides(PromoSliderService& service) { co_await service.fetchSlides(); }

QCoro::Task<> initializeCloud(const platform::PluginDirectory& plugins, CloudOptions options) {
  co_await plugins.require<terrawick::plugins::CloudCore>().initializeApp(options);
}

// Runs a task to its end and keeps its failure for later, so several can be awaited together.
QCoro::Task<> settle(QCoro::Task<> task, std::exception_ptr& failure) {
  try {
    co_await std::move(task);
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
}

}  // namespace

SplashScreen::SplashScreen(Shell shell, QWidget* parent)
    : QWidget(parent),
      _shell(shell),
      _wide(shell.context.settings().dataFolder() + QStringLiteral("/assets/splash_desktop.png")),
      _narrow(shell.context.settings().dataFolder() + QStringLiteral("/assets/splash_logo.png")) {
  setObjectName(QStringLiteral("splashScreen"));
  setAccessibleName(QStringLiteral("Zemlora is starting"));
  _boot(QPointer<SplashScreen>(this), shell);
  QTimer::singleShot(kTimeoutMs, this, &SplashScreen::onTimeout);
}

QString SplashScreen::imageFor(int width) {
  return width >= 900 ? QStringLiteral("assets/splash_desktop.png") : QStringLiteral("assets/splash_logo.png");
}

void SplashScreen::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Theme::brand());
  const QPixmap& picture = width() >= 900 ? _wide : _narrow;
  if (picture.isNull()) return;
  // Cover: keep proportions, centre, cut at the edges.
  const QSize covered = picture.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
  const QRect target((width() - covered.width()) / 2, (height() - covered.height()) / 2, covered.width(), covered.height());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawPixmap(target, picture);
}

QCoro::Task<> SplashScreen::_boot(QPointer<SplashScreen> self, Shell shell) {
  // 1. Connectivity; no answer counts as an empty list.
  QStringList kinds;
  if (auto* connectivity = shell.context.plugins().get<terrawick::plugins::Connectivity>()) {
    try {
      kinds = co_await connectivity->check();
    } catch (const std::exception&) {
      kinds.clear();
    }
  }
  if (!self) co_return;
  // 2. Offline: say so and load nothing. The documents of a local configuration host need no
  //    network, so an offline machine still starts with them.
  const bool localHost = shell.context.settings().configDocumentUrl(QString::fromUtf8(AppConfig::kFileName)).isLocalFile();
  if (saysOffline(kinds) && !localHost) {
    self->_showNoInternetDialog();
    co_return;
  }

  // 3. The loads together; a failure is reported once all have ended.
  std::exception_ptr failure;
  auto config = settle(shell.context.appConfig().load(), failure);
  auto slides = settle(fetchPromoSlides(shell.context.promoSlides()), failure);
  auto cloud = settle(initializeCloud(shell.context.plugins(), cloudOptions(shell.context.settings())), failure);
  co_await std::move(config);
  co_await std::move(slides);
  co_await std::move(cloud);
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& error) {
      std::cerr << "Start-up could not finish: " << error.what() << std::endl;
    }
    co_return;  // the splash stays; the time-out notice tells the user
  }

  // 4.–5. A short pause, then the home screen in the splash's place.
  co_await Pause(std::chrono::milliseconds(kSettleMs));
  if (self) self->moveOn();
}

void SplashScreen::moveOn() {
  _navigated = true;
  // The splash's own dialogs go with it.
  for (const auto& dialog : _dialogs)
    if (dialog) dialog->close();
  const Shell shell = _shell;  // the splash may be gone once replaced
  shell.navigator.replace(new HomeScreen(shell));
  if (!shell.context.preferences().isSaving()) showPreferencesNotSavedNotice(shell);
}

void SplashScreen::showPreferencesNotSavedNotice(Shell shell) {
  // The store left the file untouched; the user should know why history and settings are missing
  // and that what they change now will not last.
  auto* dialog = new AlertDialog(
      QStringLiteral("Settings Not Saved"),
      QStringLiteral("Zemlora could not read its settings file, so your saved history and settings are not shown, "
                     "and changes you make now will not be saved. The file was left as it is:\n\n%1\n\n"
                     "Make sure the file can be read by you, then reopen the Zemlora app.")
          .arg(QDir::toNativeSeparators(shell.context.preferences().filePath())));
  QPointer<OverlayEntry> entry = shell.overlays.showDialog(dialog, false);
  QObject::connect(dialog, &AlertDialog::okPressed, entry, &OverlayEntry::close);
}

void SplashScreen::onTimeout() {
  if (_navigated || _timeoutDialogShown) return;
  _timeoutDialogShown = true;
  _showInternetTimeoutDialog();
}

void SplashScreen::_showNoInternetDialog() {
  auto* dialog = new AlertDialog(QStringLiteral("No Internet Connection"),
                                 QStringLiteral("Please turn on internet and reopen the Zemlora app."));
  QPointer<OverlayEntry> entry = _shell.overlays.showDialog(dialog, false);
  connect(dialog, &AlertDialog::okPressed, entry, &OverlayEntry::close);
  _dialogs << entry;
}

void SplashScreen::_showInternetTimeoutDialog() {
  auto* dialog = new NoticeDialog(QStringLiteral("Internet Connection Required"),
                                  QStringLiteral("We are unable to connect to the internet right now.\n\n"
                                                 "Please check your mobile data or Wi-Fi connection and reopen the Zemlora app."),
                                  QStringLiteral("wifi_off"), Theme::color(Theme::Role::Offline), 0.15);
  QPointer<OverlayEntry> entry = _shell.overlays.showDialog(dialog, false);
  connect(dialog, &NoticeDialog::okPressed, entry, &OverlayEntry::close);
  _dialogs << entry;
}

}  // namespace zemlora
