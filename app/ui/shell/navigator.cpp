/*
 * Keeps screens in a QStackedWidget whose last index is the top; each change ends in showTop(),
 * which shows and focuses that screen before it emits topChanged.
 */
#include "ui/shell/navigator.h"

namespace zemlora {

Navigator::Navigator(QWidget* parent) : QStackedWidget(parent) {}

void Navigator::push(QWidget* screen) {
  addWidget(screen);
  showTop();
}

void Navigator::pop() {
  if (!canPop()) return;
  removeScreen(top());
  showTop();
}

void Navigator::replace(QWidget* screen) {
  QWidget* old = top();
  addWidget(screen);
  if (old) removeScreen(old);
  showTop();
}

void Navigator::pushAndRemoveUntil(QWidget* screen, const Predicate& keep) {
  addWidget(screen);
  // Starts just below the new screen: with four in the stack, i begins at 2.
  for (int i = count() - 2; i >= 0; --i) {
    QWidget* below = widget(i);
    if (keep && keep(below)) break;
    removeScreen(below);
  }
  showTop();
}

void Navigator::removeScreen(QWidget* screen) {
  removeWidget(screen);
  // Deferred, so a screen can have itself removed from inside its own handler.
  screen->deleteLater();
}

void Navigator::showTop() {
  QWidget* screen = top();
  if (!screen) return;
  setCurrentWidget(screen);
  screen->setFocus();
  emit topChanged(screen);
}

}  // namespace zemlora
