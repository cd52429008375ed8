// The window manager on Windows: the main window is the host's Win32 window, shaped through its
// handle. The minimum size is kept by answering WM_GETMINMAXINFO before the host sees it.
#include <windows.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorosignal.h>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/window_manager.h"

namespace {

using terrawick::plugins::PlatformError;

// Windows counts 96 DPI as 100 percent, so 144 DPI gives 1.5.
double scaleOf(HWND window) { return GetDpiForWindow(window) / 96.0; }

// Callers give and receive sizes in scaled units, while Win32 works in physical pixels here, so
// sizes are multiplied by scaleOf on the way in and divided on the way out. The window handle is
// looked up for each operation and not kept.
class Win32WindowManager final : public terrawick::plugins::WindowManager {
public:
  Win32WindowManager(TwPluginRegistrarRef registrar, QWidget* view) : _registrar(registrar), _view(view) {
    // From here on the host's window messages reach delegate(), with this object as its self
    // argument.
    TwPluginRegistrarRegisterTopLevelWindowProcDelegate(_registrar, &Win32WindowManager::delegate, this);
  }
  ~Win32WindowManager() override {
    // The registration holds a raw pointer to this object, so it must end with the object.
    TwPluginRegistrarUnregisterTopLevelWindowProcDelegate(_registrar, &Win32WindowManager::delegate, this);
  }

  // Succeeds even before the host has adopted the view; waitUntilReadyToShow does the waiting.
  QCoro::Task<> ensureInitialized() override { co_return; }

  QCoro::Task<> waitUntilReadyToShow(terrawick::plugins::WindowOptions options,
                                     std::function<QCoro::Task<>()> ready) override {
    // The native window is ready once the host has adopted the engine's view.
    while (!topLevel()) {
      // topLevel() is null both before adoption and after the view is destroyed. Only the second
      // ends the wait, which would otherwise go on forever.
      if (!_view) throw PlatformError("no_window", QStringLiteral("The main window is gone."));
      QTimer timer;
      timer.setSingleShot(true);
      timer.start(5);
      co_await qCoro(&timer, &QTimer::timeout);
    }
    HWND w = window();
    WINDOWPLACEMENT placement{};
    // Windows requires the structure's length to be filled in before the call.
    placement.length = sizeof(placement);
    GetWindowPlacement(w, &placement);
    if (IsZoomed(w) || IsIconic(w)) {
      // Back to the normal size without showing the window before its first frame.
      placement.showCmd = IsWindowVisible(w) ? SW_SHOWNORMAL : SW_HIDE;
      // Position and restored size are the ones just read; only the show command differs.
      SetWindowPlacement(w, &placement);
    }
    if (options.center) centre(w);
    // Only stored here: delegate() applies it the next time Windows asks for the size limits.
    if (options.minimumSize.isValid()) _minimumSize = options.minimumSize;
    if (!options.title.isEmpty()) SetWindowTextW(w, options.title.toStdWString().c_str());
    if (ready) startDetached(ready());
  }

  QCoro::Task<> show() override {
    HWND w = window();
    // SW_SHOW would leave a minimized window minimized.
    ShowWindow(w, IsIconic(w) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(w);
    co_return;
  }

  QCoro::Task<> focus() override {
    HWND w = window();
    SetForegroundWindow(w);
    if (_view) _view->setFocus(Qt::ActiveWindowFocusReason);
    co_return;
  }

  QCoro::Task<> setMinimumSize(QSize size) override {
    // Stored before the resize, so size queries caused by it already get the new limit. It also
    // stays stored if window() throws.
    _minimumSize = size;
    HWND w = window();
    // Grow the window now if it is smaller.
    RECT rect{};
    GetWindowRect(w, &rect);
    const double scale = scaleOf(w);
    // Each side grows on its own and never shrinks. At scale 1.5 a minimum of 800 by 600 is 1200
    // by 900 pixels, so a window of 1000 by 1000 becomes 1200 by 1000.
    const int width = std::max<int>(rect.right - rect.left, static_cast<int>(size.width() * scale));
    const int height = std::max<int>(rect.bottom - rect.top, static_cast<int>(size.height() * scale));
    SetWindowPos(w, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    co_return;
  }

  QCoro::Task<> setSize(QSize size) override {
    HWND w = window();
    const double scale = scaleOf(w);
    // The two zeros are a position that SWP_NOMOVE ignores. The size is that of the whole window,
    // title bar and borders included.
    SetWindowPos(w, nullptr, 0, 0, static_cast<int>(size.width() * scale), static_cast<int>(size.height() * scale),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    co_return;
  }

  QCoro::Task<QSize> size() override {
    HWND w = window();
    RECT rect{};
    GetWindowRect(w, &rect);
    const double scale = scaleOf(w);
    // The reverse of setSize: 1200 pixels at scale 1.5 are reported as 800. Fractions are cut off,
    // so a size may come back one unit smaller than it was set.
    co_return QSize(static_cast<int>((rect.right - rect.left) / scale), static_cast<int>((rect.bottom - rect.top) / scale));
  }

  QCoro::Task<> maximize() override {
    ShowWindow(window(), SW_MAXIMIZE);
    co_return;
  }

  QCoro::Task<> unmaximize() override {
    HWND w = window();
    // SW_RESTORE would also bring back a minimized window, so it is sent only to a maximized one.
    if (IsZoomed(w)) ShowWindow(w, SW_RESTORE);
    co_return;
  }

  QCoro::Task<bool> isMaximized() override { co_return IsZoomed(window()) != FALSE; }

  QCoro::Task<> setMinimizable(bool allowed) override {
    setStyle(WS_MINIMIZEBOX, allowed);
    co_return;
  }

  QCoro::Task<> setMaximizable(bool allowed) override {
    setStyle(WS_MAXIMIZEBOX, allowed);
    co_return;
  }

  QCoro::Task<> setTitle(QString title) override {
    SetWindowTextW(window(), title.toStdWString().c_str());
    co_return;
  }

private:
  // Gives the host's window, or null while there is none; waitUntilReadyToShow polls it and
  // window() turns null into an error.
  HWND topLevel() const {
    if (!_view) return nullptr;
    // winId() creates the native window if the view has none yet.
    HWND inner = reinterpret_cast<HWND>(_view->winId());
    HWND root = GetAncestor(inner, GA_ROOT);
    // Until the host adopts it, the view hangs under the message-only window.
    wchar_t name[64] = {};
    GetClassNameW(root, name, 64);
    // A root equal to the view's own handle means that the view has no parent window yet, so it
    // does not count as adopted.
    return root && std::wstring(name) != L"TERRAWICK_ENGINE_VIEW" && root != inner ? root : nullptr;
  }

  HWND window() const {
    HWND w = topLevel();
    if (!w) throw PlatformError("no_window", QStringLiteral("The main window is gone."));
    return w;
  }

  // The window's current size placed in the middle of the work area of the display that holds the
  // mouse pointer (the nearest one when none does).
  static void centre(HWND w) {
    POINT cursor{};
    GetCursorPos(&cursor);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromPoint(cursor, MONITOR_DEFAULTTOPRIMARY), &monitor)) return;
    RECT rect{};
    GetWindowRect(w, &rect);
    const RECT& area = monitor.rcWork;
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    // Work areas can have negative coordinates. For one from -1920 to 0 and a window 1280 wide,
    // left is -1920 + (1920 - 1280) / 2 = -1600.
    SetWindowPos(w, nullptr, area.left + (area.right - area.left - width) / 2,
                 area.top + (area.bottom - area.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  void setStyle(LONG_PTR bit, bool on) {
    HWND w = window();
    const LONG_PTR style = GetWindowLongPtrW(w, GWL_STYLE);
    SetWindowLongPtrW(w, GWL_STYLE, on ? style | bit : style & ~bit);
    // Windows caches the frame, so a style change needs SWP_FRAMECHANGED to take effect; the other
    // flags leave place, size, order and activation alone.
    SetWindowPos(w, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  }

  // Static because the registrar takes a plain function pointer. Returning 0 passes the message on
  // to the host, 1 ends it here with the value in result.
  static int delegate(TwNativeWindow window, unsigned int message, uintptr_t, intptr_t lparam, intptr_t* result,
                      void* self) {
    auto* manager = static_cast<Win32WindowManager*>(self);
    if (message != WM_GETMINMAXINFO || !manager->_minimumSize.isValid()) return 0;
    auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
    // Read for each message, so the minimum follows the window to a display with another scale:
    // 800 wide is 800 pixels at 1.0 and 1200 at 1.5.
    const double scale = scaleOf(static_cast<HWND>(window));
    info->ptMinTrackSize.x = static_cast<LONG>(manager->_minimumSize.width() * scale);
    info->ptMinTrackSize.y = static_cast<LONG>(manager->_minimumSize.height() * scale);
    *result = 0;
    return 1;
  }

  // Exceptions are logged here, because nobody awaits the task and they would otherwise go unseen.
  static void startDetached(QCoro::Task<> task) {
    // Not awaited: the ready callback overlaps with the steps after it.
    [](QCoro::Task<> t) -> QCoro::Task<> {
      try {
        // The task is a parameter and so lives in the coroutine's frame, outlasting the temporary
        // lambda.
        co_await std::move(t);
      } catch (const std::exception& e) {
        qWarning("Showing the window failed: %s", e.what());
      }
    }(std::move(task));
  }

  TwPluginRegistrarRef _registrar;
  QPointer<QWidget> _view;
  // In scaled units, not pixels. It starts out invalid, which delegate() takes as no minimum.
  QSize _minimumSize;
};

}  // namespace

void WindowManagerPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  auto* view = static_cast<QWidget*>(TwPluginRegistrarGetView(registrar));
  // The registrar is passed along because the constructor registers its message delegate there,
  // before the object is published.
  TwPluginRegistrarPublish(registrar,
                           static_cast<terrawick::plugins::Plugin*>(new Win32WindowManager(registrar, view)));
}
