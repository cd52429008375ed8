/*
 * Keeps Tab inside one container by collecting its stops afresh at each step and focusing the
 * neighbour, so widgets hidden or disabled meanwhile are passed over.
 */
#include "ui/kit/focus_cycle.h"

#include <QApplication>

namespace zemlora {

QList<QWidget*> tabStopsWithin(const QWidget* container) {
  QList<QWidget*> stops;
  for (QWidget* w = container->nextInFocusChain(); w && w != container; w = w->nextInFocusChain()) {
    // A widget with a focus proxy hands the focus on, so it is no stop itself.
    if (!container->isAncestorOf(w) || !w->isVisibleTo(container) || !w->isEnabled() || w->focusProxy()) continue;
    if ((w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) stops << w;
  }
  return stops;
}

void cycleFocusWithin(QWidget* container, bool next) {
  const QList<QWidget*> stops = tabStopsWithin(container);
  if (stops.isEmpty()) {
    container->setFocus(Qt::OtherFocusReason);
    return;
  }
  QWidget* current = QApplication::focusWidget();
  qsizetype at = current ? stops.indexOf(current) : -1;
  if (at < 0) at = next ? stops.size() - 1 : 0;  // from outside the stops: the first or the last
  // Adding size - 1 steps back without going negative: from 0 of 3, (0 + 2) % 3 is 2.
  const qsizetype to = (at + (next ? 1 : stops.size() - 1)) % stops.size();
  stops.at(to)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

}  // namespace zemlora
