/*
 * Runs the host's top-level Win32 window from creation to destruction. openWindow registers the
 * shared window class, scales the logical geometry and passes the object to CreateWindowExW;
 * windowProcedure stores that pointer in the handle during WM_NCCREATE and sends later messages
 * through it to handleWindowMessage. Destruction can begin in closeWindow or with WM_DESTROY, and
 * each path leads into the other, so the handle is cleared to stop the recursion. A count of live
 * objects, shared by all instances, decides when the window class is unregistered.
 */
#include "win32_window.h"

#include <dwmapi.h>

#include "resource.h"
#include "terrawick/engine.h"

namespace terrawick::host {

namespace {

constexpr wchar_t kWindowClassName[] = L"TERRAWICK_WIN32_WINDOW";
// Not in every SDK's headers: the attribute that gives a window the dark title bar (Windows 10 20H1+).
constexpr DWORD kDwmUseImmersiveDarkMode = 20;

// Counts Win32Window objects, not native windows: an object that never opened a window still keeps
// the class registered.
int g_liveWindowCount = 0;

// Outlives every window object, so a window destroyed during process exit still finds it.
bool& windowClassRegistered() {
  static bool* registered = new bool(false);
  return *registered;
}

// Windows 10 1607 scales the title bar of a per-monitor-aware window only when asked to.
void enableNonClientDpiScaling(HWND window) {
  HMODULE user32 = LoadLibraryA("User32.dll");
  if (!user32) return;
  using EnableNonClientDpiScalingFn = BOOL(WINAPI*)(HWND);
  // Looked up at run time because a static import would keep the program from starting on a
  // Windows without this function; there the step is skipped.
  auto enable = reinterpret_cast<EnableNonClientDpiScalingFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
  if (enable) enable(window);
  FreeLibrary(user32);
}

}  // namespace

Win32Window::Win32Window() { ++g_liveWindowCount; }

Win32Window::~Win32Window() {
  // Decremented before closeWindow, so the last object sees zero there and unregisters the class.
  // Virtual calls made from here reach only this class's versions, so a derived class that needs
  // its onDestroying must call closeWindow in its own destructor.
  --g_liveWindowCount;
  closeWindow();
}

int Win32Window::liveWindowCount() { return g_liveWindowCount; }

const wchar_t* Win32Window::windowClassName() { return kWindowClassName; }

bool Win32Window::openWindow(const std::wstring& title, LogicalPoint position, LogicalSize size) {
  // Reopening replaces the current window. This also runs onDestroying before the first window
  // exists, so overrides must cope with having nothing to release.
  closeWindow();

  HINSTANCE instance = GetModuleHandleW(nullptr);
  if (!windowClassRegistered()) {
    WNDCLASSW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = &Win32Window::windowProcedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IDI_APP_ICON));
    windowClass.lpszClassName = kWindowClassName;
    RegisterClassW(&windowClass);
    windowClassRegistered() = true;
  }

  const POINT origin{static_cast<LONG>(position.x), static_cast<LONG>(position.y)};
  HMONITOR monitor = MonitorFromPoint(origin, MONITOR_DEFAULTTONEAREST);
  // 96 DPI is scale 1. At 144 DPI the scale is 1.5, so a logical 1280 x 720 window is created at
  // 1920 x 1080 physical pixels.
  const double scale = TwGetDpiForMonitor(monitor) / 96.0;

  HWND window = CreateWindowExW(0, kWindowClassName, title.c_str(), WS_OVERLAPPEDWINDOW,
                                static_cast<int>(position.x * scale), static_cast<int>(position.y * scale),
                                static_cast<int>(size.width * scale), static_cast<int>(size.height * scale),
                                nullptr, nullptr, instance, this);
  if (!window) return false;

  applySystemTheme(window);
  // When onCreated returns false the window still exists; it stays until closeWindow, another
  // openWindow or the destructor.
  return onCreated();
}

void Win32Window::closeWindow() {
  // Can run more than once for one window, because DestroyWindow sends WM_DESTROY synchronously
  // and its handler calls closeWindow again.
  onDestroying();
  if (_windowHandle) {
    HWND window = _windowHandle;
    DestroyWindow(window);
    _windowHandle = nullptr;
  }
  // Comes after DestroyWindow because Windows refuses to unregister a class that still has
  // windows.
  if (g_liveWindowCount == 0) {
    UnregisterClassW(kWindowClassName, nullptr);
    windowClassRegistered() = false;
  }
}

RECT Win32Window::clientRect() const {
  RECT rect{};
  GetClientRect(_windowHandle, &rect);
  return rect;
}

void Win32Window::embedChild(HWND child) {
  // Stored first so that later WM_SIZE and WM_ACTIVATE messages reach the child. The parent is set
  // before the move because a child's coordinates are relative to its parent's client area.
  _childView = child;
  const RECT frame = clientRect();
  SetParent(child, _windowHandle);
  MoveWindow(child, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
  SetFocus(child);
}

BOOL Win32Window::makeVisible() { return ShowWindow(_windowHandle, SW_SHOWNORMAL); }

void Win32Window::applySystemTheme(HWND window) {
  DWORD lightMode = 0;
  DWORD size = sizeof(lightMode);
  const LSTATUS status =
      RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                   L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &lightMode, &size);
  if (status != ERROR_SUCCESS) return;  // Windows draws the title bar as it likes
  // The registry value is 1 for light apps and 0 for dark ones, hence the inversion.
  const BOOL dark = lightMode == 0 ? TRUE : FALSE;
  DwmSetWindowAttribute(window, kDwmUseImmersiveDarkMode, &dark, sizeof(dark));
}

LRESULT CALLBACK Win32Window::windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // The first message that carries the creation parameter. Messages sent before it, such as
  // WM_GETMINMAXINFO, find no stored pointer and take the default path below. The handle is stored
  // here so that handlers running inside CreateWindowExW can already use it.
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* self = static_cast<Win32Window*>(create->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    enableNonClientDpiScaling(window);
    self->_windowHandle = window;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  auto* self = reinterpret_cast<Win32Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    // The object may go before the handle's last messages; it is not reached through it again.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  }
  if (self) return self->handleWindowMessage(window, message, wparam, lparam);
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT Win32Window::handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_DESTROY:
      // Cleared before closeWindow so that the nested call does not destroy the same handle again.
      _windowHandle = nullptr;
      closeWindow();
      if (_exitOnClose) PostQuitMessage(0);
      return 0;

    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      // Windows suggests a rectangle already scaled for the new DPI. A changed size brings a
      // WM_SIZE, which refits the child.
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }

    case WM_SIZE:
      if (_childView) {
        const RECT frame = clientRect();
        MoveWindow(_childView, frame.left, frame.top, frame.right - frame.left, frame.bottom - frame.top, TRUE);
      }
      return 0;

    case WM_ACTIVATE:
      // Returning without DefWindowProcW keeps the focus on the child, as the default handling
      // would give it to this window.
      if (_childView) SetFocus(_childView);
      return 0;

    case WM_DWMCOLORIZATIONCOLORCHANGED:
      applySystemTheme(window);
      return 0;
  }
  // The message's own handle: during destruction windowHandle is already gone.
  return DefWindowProcW(window, message, wparam, lparam);
}

}  // namespace terrawick::host
