#pragma once

#include <functional>

namespace zemlora {

// What an undo banner ends in. Exactly one of the caller's two actions ever runs, once: the first
// of "UNDO" and the running out of time to happen wins. Undo acts at once; expiry acts only when
// the banner has gone (`finish`), but it has won from the moment the time ran out, so an "UNDO"
// pressed while the banner fades away does nothing.
class UndoDecision {
public:
  enum class Outcome { Pending, Undone, Expired };

  static constexpr int kShowMs = 7000;   // how long "UNDO" is offered
  static constexpr int kCloseMs = 350;   // the banner's collapse and fade

  UndoDecision(std::function<void()> onExpired, std::function<void()> onUndo);

  Outcome outcome() const { return _outcome; }
  bool isPending() const { return _outcome == Outcome::Pending; }

  // "UNDO": runs `onUndo` when nothing was decided yet; true when it did.
  bool undo();
  // The time ran out: decides for expiry when nothing was decided yet; true when it did.
  bool expire();
  // The banner has gone: runs `onExpired` if expiry won and it has not run yet.
  void finish();

private:
  std::function<void()> _onExpired;
  std::function<void()> _onUndo;
  Outcome _outcome = Outcome::Pending;
  bool _finished = false;
};

}  // namespace zemlora
