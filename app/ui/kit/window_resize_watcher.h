#pragma once

#include <functional>

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace zemlora {

// Calls `onResize` whenever the window that holds `widget` changes size, and when the widget is
// shown or moves to another window: for views whose layout steps by the window's width rather
// than their own.
class WindowResizeWatcher : public QObject {
  Q_OBJECT
public:
  WindowResizeWatcher(QWidget* widget, std::function<void()> onResize);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* _widget;
  std::function<void()> _onResize;
  QPointer<QWidget> _window;
};

}  // namespace zemlora
