/*
 * Checks how the Windows host window starts, shows, feeds and ends its engine, using an engine
 * that records what is asked of it. The record is a list of text lines, and the tests compare both
 * the lines and their positions, so the order of calls counts as much as the calls. Options set
 * before the window opens make the engine fail, hold its frames or claim a message. Record and
 * options outlive a single window, so the fixture resets them before and after each test. Tests
 * that wait for the window to appear must pump messages meanwhile.
 */
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_host_window.h"
#include "recording_engine.h"
#include "test_support.h"

using namespace std::chrono_literals;
using terrawick::host::EngineHostWindow;
using terrawick::host::EngineProject;
using terrawick::host::LogicalPoint;
using terrawick::host::LogicalSize;

namespace {

class EngineHostWindowTest : public ::testing::Test {
protected:
  void SetUp() override { recording_engine::reset(); }
  void TearDown() override { recording_engine::reset(); }

  static EngineProject project() {
    EngineProject p = EngineProject::forDataFolder(L"C:\\program\\data");
    p.entrypointArguments = {"first", "with space"};
    return p;
  }

  static bool open(EngineHostWindow& window) {
    return window.openWindow(L"terrawick", LogicalPoint{10, 10}, LogicalSize{800, 600});
  }

  // Returns what follows the prefix, in recorded order: "registrar terrawick.share" gives
  // "terrawick.share". An event equal to the prefix gives an empty string, so counting the results
  // still works.
  static std::vector<std::string> eventsStartingWith(const std::string& prefix) {
    std::vector<std::string> found;
    for (const auto& e : recording_engine::events())
      if (e.rfind(prefix, 0) == 0) found.push_back(e.substr(prefix.size()));
    return found;
  }

  // Gives the position of the first equal event, or -1, which is lower than any real position.
  static long indexOf(const std::string& event) {
    const auto all = recording_engine::events();
    const auto it = std::find(all.begin(), all.end(), event);
    return it == all.end() ? -1 : static_cast<long>(it - all.begin());
  }
};

}  // namespace

TEST_F(EngineHostWindowTest, StartsTheEngineWithTheProjectAndTheClientSize) {
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  RECT client{};
  GetClientRect(window.windowHandle(), &client);
  const auto all = recording_engine::events();
  // Fatal, because the lines below index the first four events.
  ASSERT_GE(all.size(), 4u);
  EXPECT_EQ(all[0], "create_engine aot=C:\\program\\data\\app.so args=2");
  EXPECT_EQ(all[1], "arg:first");
  EXPECT_EQ(all[2], "arg:with space");
  // The window was asked for in logical units, so the expected size is read from the real window.
  // A client rectangle starts at 0, 0, which makes right and bottom its width and height.
  EXPECT_EQ(all[3], "create_view_controller " + std::to_string(client.right) + "x" + std::to_string(client.bottom));
}

TEST_F(EngineHostWindowTest, RegistersThePluginsInTheFixedOrder) {
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  // The comparison is exact, so adding, removing or moving a plugin in the host means changing
  // this list too.
  const std::vector<std::string> order = {
      "terrawick.document_database", "terrawick.connectivity", "terrawick.webview_window",
      "terrawick.file_selector",     "terrawick.cloud_core",   "terrawick.pdf_render",
      "terrawick.permissions",       "terrawick.printing",     "terrawick.screen_info",
      "terrawick.share",             "terrawick.url_launcher", "terrawick.window_manager",
      "terrawick.bring_to_front"};
  EXPECT_EQ(eventsStartingWith("registrar "), order);
  // Each plugin registered with the registrar asked for it, before the next one was asked for.
  EXPECT_EQ(eventsStartingWith("publish "), order);
  // The two lists alone would also match if every registrar were fetched before the first publish.
  // This loop demands alternation: registrar 0, publish 0, registrar 1, publish 1 and so on; the
  // last plugin has no successor to compare with.
  for (size_t i = 0; i < order.size(); ++i) {
    EXPECT_LT(indexOf("registrar " + order[i]), indexOf("publish " + order[i]));
    if (i + 1 < order.size()) {
      EXPECT_LT(indexOf("publish " + order[i]), indexOf("registrar " + order[i + 1]));
    }
  }
}

TEST_F(EngineHostWindowTest, EmbedsTheEnginesViewOverTheClientArea) {
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  HWND view = window.childView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(GetParent(view), window.windowHandle());
  // GetFocus answers for the calling thread, so this must run on the thread that created the
  // window.
  EXPECT_EQ(GetFocus(), view);
  const RECT client = window.clientRect();
  const RECT placed = rectInParent(view);
  EXPECT_EQ(placed.right - placed.left, client.right);
  EXPECT_EQ(placed.bottom - placed.top, client.bottom);
}

TEST_F(EngineHostWindowTest, StaysHiddenUntilTheEnginesFirstFrame) {
  recording_engine::options().holdFrames = true;
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  // Pumping lets anything the host has queued run, so the window is not hidden merely because its
  // messages are still waiting.
  pumpFor(150ms);
  EXPECT_EQ(recording_engine::frameCount(), 0);
  EXPECT_FALSE(IsWindowVisible(window.windowHandle()));

  recording_engine::releaseFrames();
  ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(window.windowHandle()) != FALSE; }, 2000ms));
  EXPECT_EQ(recording_engine::frameCount(), 1);
}

TEST_F(EngineHostWindowTest, ShowsEvenWhenTheEngineDrewItsFirstFrameBeforeBeingAsked) {
  // The recording engine draws a frame as soon as its view exists, before the host sets its callback;
  // the forced redraw brings the frame that shows the window.
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  EXPECT_LT(indexOf("frame 1"), indexOf("set_next_frame_callback"));
  EXPECT_FALSE(IsWindowVisible(window.windowHandle()));
  ASSERT_TRUE(pumpUntil([&] { return IsWindowVisible(window.windowHandle()) != FALSE; }, 2000ms));
  EXPECT_LT(indexOf("force_redraw"), indexOf("frame 2"));
}

TEST_F(EngineHostWindowTest, AMessageTheEngineHandlesNeverReachesTheWindow) {
  // A window that handles WM_DPICHANGED usually moves to the suggested rectangle, so unchanged
  // edges show that the message stopped at the engine. The 42 can only have come from the engine.
  recording_engine::options().claimedMessage = WM_DPICHANGED;
  recording_engine::options().claimedResult = 42;
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  const RECT before = windowRect(window.windowHandle());
  RECT suggested{200, 100, 900, 700};
  // 144 is 150 percent of the standard 96 DPI.
  const LRESULT result =
      SendMessageW(window.windowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(result, 42);
  const RECT after = windowRect(window.windowHandle());
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.right, before.right);

  // Messages the engine does not take go on to the window, after being offered.
  SendMessageW(window.windowHandle(), WM_USER + 5, 0, 0);
  const auto offered = recording_engine::offeredMessages();
  EXPECT_NE(std::find(offered.begin(), offered.end(), static_cast<UINT>(WM_USER + 5)), offered.end());
}

TEST_F(EngineHostWindowTest, AFontChangeReloadsTheEnginesFonts) {
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  // Empty before the message, so the single reload counted below comes from the font change and
  // not from the start.
  EXPECT_TRUE(eventsStartingWith("reload_fonts").empty());
  SendMessageW(window.windowHandle(), WM_FONTCHANGE, 0, 0);
  EXPECT_EQ(eventsStartingWith("reload_fonts").size(), 1u);
}

TEST_F(EngineHostWindowTest, ClosingTheWindowEndsTheEngine) {
  EngineHostWindow window(project());
  ASSERT_TRUE(open(window));
  window.setExitOnClose(true);
  // SendMessageW returns after the window has handled the message, so the results can be checked
  // without pumping.
  SendMessageW(window.windowHandle(), WM_CLOSE, 0, 0);
  EXPECT_EQ(window.viewController(), nullptr);
  EXPECT_EQ(eventsStartingWith("destroy_view_controller").size(), 1u);
  MSG message;
  // PM_REMOVE also takes the quit message off this thread's queue, where a later test's pump would
  // otherwise meet it.
  EXPECT_TRUE(PeekMessageW(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

TEST_F(EngineHostWindowTest, AnEngineOrViewControllerThatCannotStartFailsTheWindow) {
  for (bool failEngine : {true, false}) {
    // Clears the first round's record and options, so the second round fails only at the view
    // controller and its checks see only its own events.
    recording_engine::reset();
    recording_engine::options().failEngine = failEngine;
    recording_engine::options().failViewController = !failEngine;
    EngineHostWindow window(project());
    EXPECT_FALSE(open(window)) << (failEngine ? "engine" : "view controller");
    EXPECT_EQ(window.viewController(), nullptr);
    // Plugins are asked for only once both the engine and the view controller exist.
    EXPECT_TRUE(eventsStartingWith("registrar ").empty());
  }
}
