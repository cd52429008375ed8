#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include "terrawick/engine.h"

namespace terrawick::host {

// The host's top-level window: created hidden at a position and size in logical pixels, keeps one
// embedded child (the engine's view) over its whole client area and quits the loop on close if told to.
class HostWindow {
public:
  HostWindow();
  virtual ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  bool openWindow(const QString& title, QPoint position, QSize size);
  void closeWindow();
  QSize clientSize() const;
  void embedChild(TwNativeWindow child);
  void setExitOnClose(bool exit) { _exitOnClose = exit; }
  void makeVisible();
  QWidget* windowHandle() const;

  static int liveWindowCount();

protected:
  virtual bool onCreated() { return true; }
  virtual void onDestroying() {}
  // Called for every event of the window before the base handles it; true when consumed.
  virtual bool handleWindowEvent(QEvent*) { return false; }

private:
  class Frame;
  friend class Frame;
  void destroyed();

  Frame* _window = nullptr;
  QWidget* _childView = nullptr;
  bool _exitOnClose = false;
};

}  // namespace terrawick::host
