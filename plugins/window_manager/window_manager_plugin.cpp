/*
 * Controls the application's main window through Qt, starting from the engine's view. Each
 * operation looks up the view's top-level window anew, so it follows the view when the host puts
 * it into another window, and throws no_window once the view is gone. waitUntilReadyToShow comes
 * first at startup: it polls until the view has a parent window, applies the options and then
 * starts the ready callback. Apart from that wait, the operations finish without suspending.
 */
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <qcoro/qcorotimer.h>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/window_manager.h"

namespace {

using terrawick::plugins::PlatformError;

class QtWindowManager final : public terrawick::plugins::WindowManager {
public:
  explicit QtWindowManager(QWidget* view) : _view(view) {}

  QCoro::Task<> ensureInitialized() override {
    window();  // fails clearly when the host has no window
    co_return;
  }

  QCoro::Task<> waitUntilReadyToShow(terrawick::plugins::WindowOptions options,
                                     std::function<QCoro::Task<>()> ready) override {
    // The native window is ready once the engine's view sits in its top-level window.
    while (!_view || _view->window() == _view) {
      // Tested on each pass, since the view can be destroyed while the coroutine sleeps.
      if (!_view) throw PlatformError("no_window", QStringLiteral("The main window is gone."));
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(5);
      // Hands control back to the event loop, which the host needs in order to place the view; a
      // blocking wait would never end.
      co_await timer;
    }
    QWidget* w = window();
    if (w->isFullScreen()) w->showNormal();
    // Clears one bit only, so other window states survive.
    if (w->isMaximized()) w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    if (options.center) centre(w);
    // A default QSize is -1 by -1 and so invalid, which means no minimum was asked for.
    if (options.minimumSize.isValid()) w->setMinimumSize(options.minimumSize);
    if (!options.title.isEmpty()) w->setWindowTitle(options.title);
    if (ready) startDetached(ready());
  }

  QCoro::Task<> show() override {
    QWidget* w = window();
    // A minimized window would stay minimized through show(), so that state goes first.
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    co_return;
  }

  QCoro::Task<> focus() override {
    QWidget* w = window();
    w->activateWindow();
    if (_view) _view->setFocus(Qt::ActiveWindowFocusReason);
    co_return;
  }

  QCoro::Task<> setMinimumSize(QSize size) override {
    window()->setMinimumSize(size);
    co_return;
  }

  QCoro::Task<> setSize(QSize size) override {
    window()->resize(size);
    co_return;
  }

  QCoro::Task<QSize> size() override { co_return window()->size(); }

  QCoro::Task<> maximize() override {
    QWidget* w = window();
    w->setWindowState(w->windowState() | Qt::WindowMaximized);
    co_return;
  }

  QCoro::Task<> unmaximize() override {
    QWidget* w = window();
    w->setWindowState(w->windowState() & ~Qt::WindowMaximized);
    co_return;
  }

  QCoro::Task<bool> isMaximized() override { co_return window()->isMaximized(); }

  QCoro::Task<> setMinimizable(bool allowed) override {
    setButtonHint(Qt::WindowMinimizeButtonHint, allowed);
    co_return;
  }

  QCoro::Task<> setMaximizable(bool allowed) override {
    setButtonHint(Qt::WindowMaximizeButtonHint, allowed);
    co_return;
  }

  QCoro::Task<> setTitle(QString title) override {
    window()->setWindowTitle(title);
    co_return;
  }

private:
  QWidget* window() const {
    if (!_view) throw PlatformError("no_window", QStringLiteral("The main window is gone."));
    return _view->window();
  }

  // The window's current size placed in the middle of the visible area of the display that holds the
  // mouse pointer, or of the primary display when none holds it.
  static void centre(QWidget* w) {
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize frame = w->frameGeometry().size();
    // The area's origin matters on a second display. With an area of 1920 by 1040 at (1920, 0) and
    // a frame of 1280 by 720, the window goes to x = 1920 + 320 = 2240 and y = 160.
    w->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
  }

  void setButtonHint(Qt::WindowType hint, bool on) {
    QWidget* w = window();
    // Skips the hide and show below when nothing would change.
    if (w->windowFlags().testFlag(hint) == on) return;
    // Read before the flag changes, because the change itself hides the window; a window that was
    // hidden stays so.
    const bool visible = w->isVisible();
    w->setWindowFlag(hint, on);
    if (visible) w->show();  // changing flags hides a top-level widget
  }

  // Failures end in the log here, since no caller awaits the task.
  static void startDetached(QCoro::Task<> task) {
    // Not awaited: the ready callback overlaps with the steps after it.
    [](QCoro::Task<> t) -> QCoro::Task<> {
      try {
        // The task is a parameter, not a capture, so it lives in the coroutine's frame; a capture
        // would die with the temporary lambda at the first suspension.
        co_await std::move(t);
      } catch (const std::exception& e) {
        qWarning("Showing the window failed: %s", e.what());
      }
    }(std::move(task));
  }

  // Turns null when the view is destroyed, which window() relies on.
  QPointer<QWidget> _view;
};

}  // namespace

void WindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(TwPluginRegistrarGetView(registrar));
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new QtWindowManager(view)));
}
