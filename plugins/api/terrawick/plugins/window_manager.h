#pragma once

#include <functional>

#include <QRect>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

struct WindowOptions {
  bool center = false;
  QSize minimumSize;  // logical pixels; invalid: unchanged
  QString title;      // empty: unchanged
};

// The desktop window manager: the host's main window as the application may shape it.
class WindowManager : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.window_manager";
  const char* registrarName() const override { return kRegistrarName; }

  virtual QCoro::Task<> ensureInitialized() = 0;
  // Waits until the native window exists, leaves full screen, un-maximises, restores, then applies
  // the options in order (centre on the pointer's display, minimum size, title) and starts `ready`
  // without awaiting it.
  virtual QCoro::Task<> waitUntilReadyToShow(WindowOptions options, std::function<QCoro::Task<>()> ready) = 0;
  virtual QCoro::Task<> show() = 0;   // restores a minimised window first; shown active
  virtual QCoro::Task<> focus() = 0;
  virtual QCoro::Task<> setMinimumSize(QSize size) = 0;
  virtual QCoro::Task<> setSize(QSize size) = 0;
  virtual QCoro::Task<QSize> size() = 0;
  virtual QCoro::Task<> maximize() = 0;
  virtual QCoro::Task<> unmaximize() = 0;
  virtual QCoro::Task<bool> isMaximized() = 0;
  virtual QCoro::Task<> setMinimizable(bool allowed) = 0;
  virtual QCoro::Task<> setMaximizable(bool allowed) = 0;
  virtual QCoro::Task<> setTitle(QString title) = 0;
};

}  // namespace terrawick::plugins
