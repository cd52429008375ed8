#pragma once

#include <windows.h>

#include <string>

namespace terrawick::host {

// A position and a size in logical pixels (96 DPI).
struct LogicalPoint {
  unsigned int x = 0;
  unsigned int y = 0;
};
struct LogicalSize {
  unsigned int width = 0;
  unsigned int height = 0;
};

// The host's top-level window: created hidden at a position and size in logical pixels, scaled by the
// DPI of the monitor it starts on; the title bar follows the user's light or dark app mode; one
// embedded child (the engine's view) covers the client area and holds the keyboard focus.
class Win32Window {
public:
  Win32Window();
  virtual ~Win32Window();
  Win32Window(const Win32Window&) = delete;
  Win32Window& operator=(const Win32Window&) = delete;

  // True when the window exists and onCreated succeeded.
  bool openWindow(const std::wstring& title, LogicalPoint position, LogicalSize size);
  void closeWindow();
  RECT clientRect() const;
  void embedChild(HWND child);
  void setExitOnClose(bool exitOnClose) { _exitOnClose = exitOnClose; }
  // ShowWindow's result: nonzero when the window was visible before.
  BOOL makeVisible();

  HWND windowHandle() const { return _windowHandle; }
  HWND childView() const { return _childView; }

  static void applySystemTheme(HWND window);
  static int liveWindowCount();
  static const wchar_t* windowClassName();

protected:
  virtual LRESULT handleWindowMessage(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  virtual bool onCreated() { return true; }
  virtual void onDestroying() {}

private:
  static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

  bool _exitOnClose = false;
  HWND _windowHandle = nullptr;
  HWND _childView = nullptr;
};

}  // namespace terrawick::host
