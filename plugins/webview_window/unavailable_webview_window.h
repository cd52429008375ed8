#pragma once

#include "terrawick/plugins/webview_window.h"

namespace terrawick::plugins {

// Builds without QtWebEngine (the Windows one) have no web view: sign-in says "not_available", and
// screens get no in-app page.
class UnavailableWebviewWindow final : public WebviewWindow {
public:
  QCoro::Task<std::optional<QUrl>> signIn(QUrl authorizeUrl, QString callbackPrefix, QString title) override;
};

}  // namespace terrawick::plugins
