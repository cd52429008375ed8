#include "ui/kit/enter_key_press.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QKeyEvent>

namespace zemlora {

void EnterKeyPress::install(QAbstractButton* button) { button->installEventFilter(new EnterKeyPress(button, false)); }

void EnterKeyPress::installForEveryButton(QCoreApplication* application) {
  application->installEventFilter(new EnterKeyPress(application, true));
}

bool EnterKeyPress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* button = qobject_cast<QAbstractButton*>(watched);
  const auto* key = static_cast<QKeyEvent*>(event);
  // The application-wide filter also sees keys on their way to other widgets: only the focused
  // button's own key counts.
  if (!button || (_focusedOnly && !button->hasFocus())) return QObject::eventFilter(watched, event);
  if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
    if (button->isEnabled() && !key->isAutoRepeat()) button->click();
    return true;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zemlora
