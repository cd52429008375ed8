#pragma once

#include <functional>

#include <QWidget>

#include "core/undo/undo_decision.h"
#include "ui/shell/shell.h"

class QGraphicsOpacityEffect;
class QPushButton;
class QVariantAnimation;

namespace zemlora {

class OverlayEntry;

// "Project deleted" with "UNDO" at the bottom of the window, over whatever screen shows, for 7 s.
// It deletes nothing itself: it runs the caller's undo action when "UNDO" is pressed, or its expiry
// action once it has collapsed and faded away after the time ran out — exactly one of the two, once.
class UndoDeleteBanner : public QWidget {
  Q_OBJECT
public:
  struct Timing {
    int showMs = UndoDecision::kShowMs;
    int closeMs = UndoDecision::kCloseMs;
  };

  // Puts a new, independent banner up and returns its overlay entry.
  static OverlayEntry* show(Shell shell, std::function<void()> onExpired, std::function<void()> onUndo);
  static OverlayEntry* show(Shell shell, std::function<void()> onExpired, std::function<void()> onUndo, Timing timing);

  QPushButton* undoButton() const { return _undo; }
  const UndoDecision& decision() const { return _decision; }

private:
  UndoDeleteBanner(std::function<void()> onExpired, std::function<void()> onUndo, Timing timing);
  void attach(OverlayEntry* entry);
  void close();

  UndoDecision _decision;
  Timing _timing;
  OverlayEntry* _entry = nullptr;
  QPushButton* _undo;
  QGraphicsOpacityEffect* _opacity;
  QVariantAnimation* _animation;
  int _fullHeight = 0;
  bool _closing = false;
};

}  // namespace zemlora
