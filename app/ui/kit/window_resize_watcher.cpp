/*
 * Calls back when a widget is shown or reparented and when its top-level window resizes, moving an
 * event filter along whenever that window changes.
 */
#include "ui/kit/window_resize_watcher.h"

#include <QEvent>

namespace zemlora {

WindowResizeWatcher::WindowResizeWatcher(QWidget* widget, std::function<void()> onResize)
    : QObject(widget), _widget(widget), _onResize(std::move(onResize)) {
  widget->installEventFilter(this);
}

bool WindowResizeWatcher::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == _widget && (type == QEvent::Show || type == QEvent::ParentChange)) {
    QWidget* window = _widget->window();
    if (window != _window) {
      // A widget that was its own window keeps its filter, or its later Show and ParentChange
      // events would go unseen.
      if (_window && _window != _widget) _window->removeEventFilter(this);
      _window = window;
      if (window != _widget) window->installEventFilter(this);
    }
    _onResize();
  } else if (watched == _window && type == QEvent::Resize) {
    _onResize();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zemlora
