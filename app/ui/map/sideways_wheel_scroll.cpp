/*
 * Turns the vertical wheel movement over a scroll area into horizontal scrolling, by way of an
 * event filter.
 */
#include "ui/map/sideways_wheel_scroll.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace zemlora {

SidewaysWheelScroll::SidewaysWheelScroll(QAbstractScrollArea* strip) : QObject(strip->viewport()), _strip(strip) {}

void SidewaysWheelScroll::install(QAbstractScrollArea* strip) {
  strip->viewport()->installEventFilter(new SidewaysWheelScroll(strip));
}

bool SidewaysWheelScroll::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::Wheel) return QObject::eventFilter(watched, event);
  auto* wheel = static_cast<QWheelEvent*>(event);
  QScrollBar* bar = _strip->horizontalScrollBar();
  // A usual wheel notch is 120, so one turn down (-120) takes the bar from 50 to 170, or to its
  // maximum if lower.
  bar->setValue(std::clamp(bar->value() - wheel->angleDelta().y(), 0, bar->maximum()));
  return true;
}

}  // namespace zemlora
