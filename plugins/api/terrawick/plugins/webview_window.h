#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

class QWidget;

namespace terrawick::plugins {

// What an in-app page reports to the screen that shows it.
struct WebPageEvents {
  std::function<void(int percent)> progress;  // 0 to 100 while a page loads
  std::function<void(bool ok)> finished;      // the page loaded, or failed to
};

class WebviewWindow : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.webview_window";
  const char* registrarName() const override { return kRegistrarName; }

  // Opens `authorizeUrl` in a window with `title` and returns the first address that starts with
  // `callbackPrefix`, or none when the user closed the window.
  virtual QCoro::Task<std::optional<QUrl>> signIn(QUrl authorizeUrl, QString callbackPrefix, QString title) = 0;

  // A web page showing `url` (http or https only) as a child of `parent`, which owns it; none when
  // this build has no web engine. Pages keep nothing on disk.
  virtual QWidget* createPage(QUrl url, WebPageEvents events, QWidget* parent) {
    (void)url, (void)events, (void)parent;
    return nullptr;
  }
};

}  // namespace terrawick::plugins
