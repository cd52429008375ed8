/*
 * Settles a race between undo and expiry: the outcome leaves Pending once and never returns, so
 * the later call has no effect.
 */
#include "core/undo/undo_decision.h"

namespace zemlora {

UndoDecision::UndoDecision(std::function<void()> onExpired, std::function<void()> onUndo)
    : _onExpired(std::move(onExpired)), _onUndo(std::move(onUndo)) {}

bool UndoDecision::undo() {
  if (_outcome != Outcome::Pending) return false;
  // Set before the action runs, so a call back into this object finds the matter decided.
  _outcome = Outcome::Undone;
  if (_onUndo) _onUndo();
  return true;
}

bool UndoDecision::expire() {
  if (_outcome != Outcome::Pending) return false;
  _outcome = Outcome::Expired;
  return true;
}

void UndoDecision::finish() {
  if (_outcome != Outcome::Expired || _finished) return;
  _finished = true;
  if (_onExpired) _onExpired();
}

}  // namespace zemlora
