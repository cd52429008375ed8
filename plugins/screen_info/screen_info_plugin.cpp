/*
 * Answers questions about the connected displays by copying Qt's screen data into plain
 * DisplayInfo values. Each query reads the screens afresh and finishes without suspending, so a
 * result is a snapshot that does not follow later display changes.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/screen_info.h"

namespace {

using terrawick::plugins::DisplayInfo;

DisplayInfo describe(const QScreen* screen) {
  DisplayInfo info;
  // With no screen at all, callers get a default DisplayInfo instead of an error.
  if (!screen) return info;
  info.name = screen->name();
  info.frame = screen->geometry();
  // Leaves out the space that panels and taskbars reserve, where the system reports it.
  info.visibleFrame = screen->availableGeometry();
  info.scaleFactor = screen->devicePixelRatio();
  info.primary = screen == QGuiApplication::primaryScreen();
  return info;
}

class QtScreenInfo final : public terrawick::plugins::ScreenInfo {
public:
  QCoro::Task<QList<DisplayInfo>> displays() override {
    QList<DisplayInfo> result;
    for (const QScreen* screen : QGuiApplication::screens()) result << describe(screen);
    co_return result;
  }

  QCoro::Task<DisplayInfo> primaryDisplay() override { co_return describe(QGuiApplication::primaryScreen()); }

  QCoro::Task<DisplayInfo> displayAtCursor() override {
    // Null when the pointer lies on no screen, hence the fallback below.
    const QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    co_return describe(screen ? screen : QGuiApplication::primaryScreen());
  }
};

}  // namespace

void ScreenInfoPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new QtScreenInfo()));
}
