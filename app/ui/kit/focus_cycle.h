#pragma once

#include <QList>
#include <QWidget>

namespace zemlora {

// What Tab reaches inside `container` (visible, enabled, tab-focusable), in focus-chain order.
QList<QWidget*> tabStopsWithin(const QWidget* container);

// Moves the focus to the next (or previous) tab stop inside `container`, wrapping round, so Tab
// never leaves a layer laid over the screens. With no stop inside, the container takes the focus.
void cycleFocusWithin(QWidget* container, bool next);

}  // namespace zemlora
