#include <gtest/gtest.h>

#include <QWidget>

#include "temp_home.h"
#include "webview_window/unavailable_webview_window.h"

namespace terrawick::plugins {
namespace {

// The build without a web engine: sign-in answers "not_available" (the application then shows
// "Webview is not available") and screens get no page.
TEST(UnavailableWebviewWindow, SaysNotAvailableAndMakesNoPage) {
  UnavailableWebviewWindow window;
  try {
    zemlora::test::runTask(window.signIn(QUrl("https://accounts.example.com/o/oauth2/v2/auth"),
                                         "http://localhost:3000/", "Authenticate"));
    ADD_FAILURE();
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.code(), "not_available");
  }
  QWidget parent;
  EXPECT_EQ(window.createPage(QUrl("https://example.org/"), {}, &parent), nullptr);
}

}  // namespace
}  // namespace terrawick::plugins
