#include "ui/kit/enter_key_press.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace zemlora {

void EnterKeyPress::install(QAbstractButton* button) { button->installEventFilter(new EnterKeyPress(button)); }

bool EnterKeyPress::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      auto* button = qobject_cast<QAbstractButton*>(watched);
      if (button && button->isEnabled()) button->click();
      return true;
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace zemlora
