#pragma once

#include <optional>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class WebviewWindow : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.webview_window";
  const char* registrarName() const override { return kRegistrarName; }

  // Opens `authorizeUrl` in a window with `title` and returns the first address that starts with
  // `callbackPrefix`, or none when the user closed the window.
  virtual QCoro::Task<std::optional<QUrl>> signIn(QUrl authorizeUrl, QString callbackPrefix, QString title) = 0;
};

}  // namespace terrawick::plugins
