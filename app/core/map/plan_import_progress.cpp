/*
 * Simulates import progress with a repeating timer: start() resets the value and sets the pace,
 * each tick adds a step until the ceiling stops the timer, and complete() then sets 1.
 */
#include "core/map/plan_import_progress.h"

#include "core/map/plan_import_rules.h"

namespace zemlora {

PlanImportProgress::PlanImportProgress(QObject* parent) : QObject(parent) {
  connect(&_timer, &QTimer::timeout, this, &PlanImportProgress::tick);
}

void PlanImportProgress::start(double quality) {
  _timer.stop();
  _processing = true;
  _progress = 0;
  _speed = PlanImportRules::progressSpeed(quality);
  _timer.start(PlanImportRules::progressPeriodMs(quality));
  emit changed();
}

void PlanImportProgress::complete() {
  _timer.stop();
  _progress = 1;
  emit changed();
}

void PlanImportProgress::end() {
  _timer.stop();
  // Without a preceding start(), or on a second call, listeners get no signal.
  if (!_processing) return;
  _processing = false;
  emit changed();
}

void PlanImportProgress::tick() {
  _progress = PlanImportRules::nextProgress(_progress, _speed);
  if (_progress >= PlanImportRules::kProgressCeiling) _timer.stop();
  emit changed();
}

}  // namespace zemlora
