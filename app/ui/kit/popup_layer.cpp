/*
 * Covers a window with a child widget and sends a press, Escape and a window resize through the
 * one exit, dismiss.
 */
#include "ui/kit/popup_layer.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/kit/focus_cycle.h"

namespace zemlora {

PopupLayer::PopupLayer(QWidget* window) : QWidget(window) {
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::StrongFocus);
  setGeometry(window->rect());
  window->installEventFilter(this);
  show();
  raise();
}

void PopupLayer::dismiss() {
  // The flag is set before hiding and emitting, so a handler that calls back here cannot cause a
  // second signal.
  if (_dismissed) return;
  _dismissed = true;
  hide();
  emit dismissed();
  // Deferred, because dismiss often runs inside the layer's own event handler.
  deleteLater();
}

void PopupLayer::mousePressEvent(QMouseEvent* event) {
  event->accept();
  dismiss();
}

void PopupLayer::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    dismiss();
    return;
  }
  QWidget::keyPressEvent(event);
}

bool PopupLayer::focusNextPrevChild(bool next) {
  cycleFocusWithin(this, next);
  return true;
}

bool PopupLayer::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget() && event->type() == QEvent::Resize) dismiss();  // its places no longer hold
  return QWidget::eventFilter(watched, event);
}

}  // namespace zemlora
