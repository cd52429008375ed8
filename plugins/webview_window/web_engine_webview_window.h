#pragma once

#include <QPointer>
#include <QWidget>

#include "terrawick/plugins/webview_window.h"

namespace terrawick::plugins {

// The web-view window on QtWebEngine: the sign-in window, modal to the host's window and awaited
// without a nested event loop, and in-app pages for the application's screens.
class WebEngineWebviewWindow final : public WebviewWindow {
public:
  explicit WebEngineWebviewWindow(QWidget* view) : _view(view) {}

  QCoro::Task<std::optional<QUrl>> signIn(QUrl authorizeUrl, QString callbackPrefix, QString title) override;
  QWidget* createPage(QUrl url, WebPageEvents events, QWidget* parent) override;

private:
  QPointer<QWidget> _view;
};

}  // namespace terrawick::plugins
