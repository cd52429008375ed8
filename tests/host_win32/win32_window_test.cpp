/*
 * Drives real Win32Window objects through Windows messages and reads the outcome back from the
 * system: rectangles, parents, the registered class and the thread's queue. Windows are opened in
 * logical units and measured in physical pixels. Most steps send their message directly, so the
 * result can be checked at once without a message loop. The class test counts live window objects,
 * so it needs the windows of earlier tests to be gone.
 */
#include <windows.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "test_support.h"
#include "win32_window.h"

using namespace std::chrono_literals;
using terrawick::host::LogicalPoint;
using terrawick::host::LogicalSize;
using terrawick::host::Win32Window;

namespace {

// At 120 DPI the scale is 1.25: 1280 × 720 becomes 1600 × 900, and the position 10 becomes 12.5,
// expected as 12 because the fraction is dropped.
struct Geometry {
  unsigned int dpi;
  RECT expected;  // left, top, right, bottom in physical pixels
};

// Position (10, 10) and 1280 × 720 logical pixels on a monitor of each DPI.
constexpr Geometry kGeometries[] = {
    {96, {10, 10, 10 + 1280, 10 + 720}},
    {120, {12, 12, 12 + 1600, 12 + 900}},
    {144, {15, 15, 15 + 1920, 15 + 1080}},
};

unsigned int systemDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSX);
  ReleaseDC(nullptr, screen);
  return static_cast<unsigned int>(dpi);
}

bool classRegistered() {
  WNDCLASSW info{};
  return GetClassInfoW(GetModuleHandleW(nullptr), Win32Window::windowClassName(), &info) != 0;
}

// Takes the quit message out of the queue when it finds one, so a second call would not see it
// again.
bool quitPosted() {
  MSG message;
  return PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0;
}

// A WS_CHILD window needs a parent at creation; the message-only window serves until embedChild
// moves the child.
HWND makeChild() {
  return CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, HWND_MESSAGE, nullptr,
                         GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

// Run once per DPI with ZEMLORA_TEST_DPI set and the Wine prefix's LogPixels at that value.
TEST(WindowGeometry, PositionAndSizeAreScaledByTheMonitorsDpi) {
  const char* wanted = std::getenv("ZEMLORA_TEST_DPI");
  // Without the variable the run counts as 96 DPI. Text that is not a number gives 0, which the
  // next check rejects.
  const unsigned int dpi = wanted ? static_cast<unsigned int>(std::atoi(wanted)) : 96u;
  ASSERT_EQ(systemDpi(), dpi) << "the display does not run at the DPI this run is for";
  const Geometry* geometry = nullptr;
  for (const Geometry& g : kGeometries)
    if (g.dpi == dpi) geometry = &g;
  ASSERT_NE(geometry, nullptr);

  Win32Window window;
  ASSERT_TRUE(window.openWindow(L"terrawick", LogicalPoint{10, 10}, LogicalSize{1280, 720}));
  const RECT rect = windowRect(window.windowHandle());
  EXPECT_EQ(rect.left, geometry->expected.left);
  EXPECT_EQ(rect.top, geometry->expected.top);
  EXPECT_EQ(rect.right - rect.left, geometry->expected.right - geometry->expected.left);
  EXPECT_EQ(rect.bottom - rect.top, geometry->expected.bottom - geometry->expected.top);
  EXPECT_FALSE(IsWindowVisible(window.windowHandle()));  // created hidden
}

TEST(Win32Window, ClosingWithoutExitOnCloseKeepsTheLoopRunning) {
  Win32Window window;
  ASSERT_TRUE(window.openWindow(L"one", LogicalPoint{10, 10}, LogicalSize{400, 300}));
  // DestroyWindow delivers its messages before it returns, so the object must have dropped its
  // handle by the next line.
  DestroyWindow(window.windowHandle());
  EXPECT_EQ(window.windowHandle(), nullptr);
  EXPECT_FALSE(quitPosted());
}

TEST(Win32Window, ClosingWithExitOnClosePostsQuitWithZero) {
  Win32Window window;
  ASSERT_TRUE(window.openWindow(L"one", LogicalPoint{10, 10}, LogicalSize{400, 300}));
  window.setExitOnClose(true);
  // Sent rather than posted, so the window is already gone and the quit message queued when the
  // call returns.
  SendMessageW(window.windowHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window.windowHandle(), nullptr);
  MSG message;
  ASSERT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  // The quit message carries the process's exit code in wParam.
  EXPECT_EQ(message.wParam, 0u);
}

TEST(Win32Window, TheChildCoversTheClientAreaAfterEveryResize) {
  Win32Window window;
  ASSERT_TRUE(window.openWindow(L"one", LogicalPoint{10, 10}, LogicalSize{400, 300}));
  HWND child = makeChild();
  window.embedChild(child);
  EXPECT_EQ(GetParent(child), window.windowHandle());

  for (SIZE size : {SIZE{640, 480}, SIZE{500, 700}, SIZE{300, 200}}) {
    SetWindowPos(window.windowHandle(), nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    // The sizes above are outer sizes including the frame, so the child is compared with the
    // client area and not with the requested numbers.
    const RECT client = window.clientRect();
    const RECT placed = rectInParent(child);
    EXPECT_EQ(placed.left, 0);
    EXPECT_EQ(placed.top, 0);
    EXPECT_EQ(placed.right, client.right) << size.cx << "x" << size.cy;
    EXPECT_EQ(placed.bottom, client.bottom) << size.cx << "x" << size.cy;
  }
}

TEST(Win32Window, ADpiChangeMovesTheWindowToTheSuggestedRectangle) {
  Win32Window window;
  ASSERT_TRUE(window.openWindow(L"one", LogicalPoint{10, 10}, LogicalSize{400, 300}));
  // The suggested rectangle is 600 × 450 at (100, 50), which puts its right edge at 700 and its
  // bottom at 500.
  RECT suggested{100, 50, 100 + 600, 50 + 450};
  SendMessageW(window.windowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  const RECT rect = windowRect(window.windowHandle());
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, 50);
  EXPECT_EQ(rect.right, 700);
  EXPECT_EQ(rect.bottom, 500);
}

TEST(Win32Window, TheClassStaysRegisteredWhileAWindowObjectLives) {
  {
    // The inner scope ends this object's life, which is what should release the class; destroying
    // its native window alone must not.
    Win32Window first;
    ASSERT_TRUE(first.openWindow(L"one", LogicalPoint{10, 10}, LogicalSize{400, 300}));
    EXPECT_TRUE(classRegistered());
    // The native window goes, the object stays: the class stays too.
    DestroyWindow(first.windowHandle());
    EXPECT_TRUE(classRegistered());
    // A second window opens on the same class.
    ASSERT_TRUE(first.openWindow(L"two", LogicalPoint{10, 10}, LogicalSize{400, 300}));
  }
  EXPECT_EQ(Win32Window::liveWindowCount(), 0);
  EXPECT_FALSE(classRegistered());

  // And it comes back for the next window.
  Win32Window again;
  EXPECT_TRUE(again.openWindow(L"three", LogicalPoint{10, 10}, LogicalSize{400, 300}));
}
