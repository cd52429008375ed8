/*
 * Answers each sign-in with throwNotAvailable, ignoring the address, callback prefix and title.
 */
#include "webview_window/unavailable_webview_window.h"

namespace terrawick::plugins {

QCoro::Task<std::optional<QUrl>> UnavailableWebviewWindow::signIn(QUrl, QString, QString) {
  throwNotAvailable("The sign-in window");
  co_return std::nullopt;
}

}  // namespace terrawick::plugins
