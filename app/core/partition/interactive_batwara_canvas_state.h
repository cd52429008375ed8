#pragma once

#include <optional>

#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QTimer>

#include "core/geometry/plane.h"
#include "core/geometry/view_transform.h"
#include "core/partition/cut_line.h"
#include "core/partition/partition_point_names.h"

namespace zemlora {

struct BatwaraProject;

// The partition canvas's state: a fixed boundary (feet, y up) cut by straight lines that the user
// adds, drags, nudges, locks, removes and undoes; the pieces and their areas; which line and which
// end are selected; the warning for a line that touches too little. Views show it and forward
// input to it; every rule is here, so it is tested without a window.
//
// Every change that reaches the file emits `changed()` (drags, nudges, undo and redo, and also
// adding, removing and locking a line), so one autosave covers them all. Pieces are recomputed
// from scratch after each change and reported with `areasChanged()`.
class InteractiveBatwaraCanvasState : public QObject {
  Q_OBJECT
public:
  enum class DragHandle { P1, P2 };
  struct Snapshot {
    QList<CutLine> lines;
    int selectedLineIndex = 0;
  };

  static constexpr double kFitFill = 0.85;           // the boundary fills this much of the tighter axis
  static constexpr double kBoundsMargin = 0.05;      // ends move up to this fraction beyond the boundary
  static constexpr double kStartLineOverhang = 1.05;  // the first line reaches 5 % past top and bottom
  static constexpr double kNewLineOffsetShare = 0.05;  // of the perimeter, between the last line and a new one
  static constexpr double kNewLineOffsetMin = 5.0;
  static constexpr double kNewLineOffsetMax = 500.0;
  static constexpr double kEndHitPx = 25;    // a line end is grabbed closer than this (canvas px)
  static constexpr double kTouchHitPx = 18;  // a touch point is picked closer than this
  static constexpr double kSameTouchFeet = 0.5;
  static constexpr int kWatchdogMs = 7000;
  static constexpr int kFlashMs = 2000;
  static constexpr const char* kIncompleteWarning = "Complete this cut first";

  // Starts with one unlocked line straight down through the middle of the boundary's box, its ends
  // 5 % of the height beyond the top and the bottom. No pieces until the first change.
  explicit InteractiveBatwaraCanvasState(geometry::Polygon polygon, QObject* parent = nullptr);
  ~InteractiveBatwaraCanvasState() override;

  const geometry::Polygon& polygon() const { return _polygon; }
  const QList<CutLine>& cutLines() const { return _cutLines; }
  const QList<geometry::Polygon>& pieces() const { return _pieces; }
  const QList<double>& pieceAreas() const { return _areas; }
  int selectedLineIndex() const { return _selectedLineIndex; }
  std::optional<DragHandle> activeHandle() const { return _activeHandle; }
  std::optional<DragHandle> dragHandle() const { return _dragHandle; }
  const std::optional<QPointF>& highlightedTouchPoint() const { return _highlightedTouchPoint; }
  std::optional<int> invalidLineIndex() const { return _invalidLineIndex; }
  bool showInvalidFlash() const { return _showInvalidFlash; }
  bool isWatchdogRunning() const { return _watchdog.isActive(); }
  bool canUndo() const { return !_undoStack.isEmpty(); }
  bool canRedo() const { return !_redoStack.isEmpty(); }

  // Whether the view is on screen; the timers warn only while it is.
  void setShown(bool shown) { _shown = shown; }
  // While panning, one-finger drags move nothing.
  void setPanEnabled(bool enabled) { _panEnabled = enabled; }
  bool panEnabled() const { return _panEnabled; }

  // Replaces the lines by copies of the project's and selects the first; the history stays.
  void loadFromProject(const BatwaraProject& project);
  // Moves the active end of the selected line by `step` (feet), kept within the movement bounds.
  // Nothing without an active end, without lines, on a locked line or for a step that is not finite.
  void nudgeSelectedPoint(const QPointF& step);
  void toggleLockSelectedLine();
  bool isSelectedLineLocked() const;
  void undo();
  void redo();
  // Adds a line when every line is complete, otherwise shows the warning.
  void tryAddCutLine();
  // A new line beside the last one, offset to its left by 5 % of the perimeter (5 to 500 feet),
  // selected. With no line at all it adds the starting line, so an empty project can be cut.
  void addCutLine();
  // Removes the selected line unless it is the only one.
  void removeCutLine();
  // Every line has at least two touches (boundary hits or crossings with other lines).
  bool canAddNewCutLine() const;
  bool canAddCutLine() const { return canAddNewCutLine(); }
  std::optional<int> findInvalidLineIndex() const;

  // The fit mapping between world feet and a canvas of `size` logical pixels: the boundary's box
  // centred, filling 85 % of the tighter axis, y up. Points that are not finite take no part.
  ViewTransform fit(const QSizeF& size) const;
  QPointF worldToScreenPublic(const QPointF& world, const QSizeF& size) const { return fit(size).toCanvas(world); }
  QPointF screenToWorld(const QPointF& canvas, const QSizeF& size) const { return fit(size).toWorld(canvas); }

  // The canvas selects no pieces; the editor's selection dialog starts from this.
  QList<int> getSelectedPlots() const { return {}; }
  QList<PartitionPointNames::Named> getNamedPoints() const;
  QList<QPointF> collectAllTouchPoints() const;
  // The boundary split by every line, pieces without area included (their indices differ from the
  // reported areas' when such a piece exists).
  QList<geometry::Polygon> getAllSplitPlots() const;

  void suspendValidation() { _validationSuspended = true; }
  void resumeValidation() { _validationSuspended = false; }
  bool validationSuspended() const { return _validationSuspended; }
  // Repeats the warning every 7 s until every line is complete.
  void startInvalidWatchdog();
  // Flashes the first incomplete line for 2 s and shows "Complete this cut first".
  void triggerInvalidLineWarning();

  // The boundary's box grown by 5 % of its width and height on every side.
  QRectF movementBounds() const;
  QPointF clampToBounds(const QPointF& world) const;

  // Keyboard selection: makes `handle` of line `index` the active end, as a tap on it would.
  // Nothing for an index out of range.
  void selectEnd(int index, DragHandle handle);
  // Steps the active end through the lines' ends in order (p1, p2 of the first line, then of the
  // next); with no active end it starts at the first (or, backwards, the last). False when the
  // step would run past either end, so the keyboard focus can move on.
  bool selectNextEnd(bool forward);

  // Gestures, in canvas pixels on a canvas of `size`.
  // A tap picks the touch point under it (or clears it when it is the highlighted one) and the
  // end under it, locked lines included.
  void tapAt(const QPointF& canvas, const QSizeF& size);
  // A one-finger drag begins: records an undo step (unless panning) and grabs the nearest
  // unlocked end within reach, if any.
  void beginDrag(const QPointF& canvas, const QSizeF& size);
  // The grabbed end follows the pointer.
  void dragTo(const QPointF& canvas, const QSizeF& size);
  // The drag ends; an incomplete line starts the watchdog.
  void endDrag();

signals:
  void areasChanged(const QList<double>& areas);
  // The lines changed in a way the project file should follow.
  void changed();
  void selectionChanged();
  // A text for a snack bar shown for `ms` milliseconds.
  void message(const QString& text, int ms);
  // Something shown changed; repaint.
  void updated();

private:
  void saveSnapshot();
  void restore(const Snapshot& snapshot);
  void recalculateAreas();
  void afterAnyMove();
  void stopWarning();
  CutLine* selectedLine();
  QPointF& end(CutLine& line, DragHandle handle) { return handle == DragHandle::P1 ? line.p1 : line.p2; }
  CutLine startLine() const;

  geometry::Polygon _polygon;
  std::optional<QRectF> _bounds;  // of the finite boundary points
  QList<CutLine> _cutLines;
  QList<geometry::Polygon> _pieces;
  QList<double> _areas;
  std::optional<QPointF> _highlightedTouchPoint;
  int _selectedLineIndex = 0;
  std::optional<DragHandle> _activeHandle;
  std::optional<DragHandle> _dragHandle;
  QList<Snapshot> _undoStack;
  QList<Snapshot> _redoStack;
  std::optional<int> _invalidLineIndex;
  bool _showInvalidFlash = false;
  QTimer _flashTimer;
  QTimer _watchdog;
  bool _validationSuspended = false;
  bool _shown = true;
  bool _panEnabled = false;
};

}  // namespace zemlora
