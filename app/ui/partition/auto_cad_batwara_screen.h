#pragma once

#include <memory>

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "core/geometry/plane.h"
#include "core/partition/batwara_editor_state.h"
#include "core/reports/land_record_hand_off.h"
#include "ui/shell/shell.h"

class QLabel;
class QLineEdit;
class QScrollArea;
class QSlider;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace zemlora {

class BatwaraAutosave;
struct BatwaraProject;
class HoldHighlightButton;
class InteractiveBatwaraCanvas;
class NudgeRepeater;
class PieceAreaBox;
class OverlayEntry;
class ToggleSwitch;

// The partition editor: a plot's boundary divided by cut lines on the interactive canvas, with the
// piece areas in every chosen unit, the line tools, undo and redo, zoom and pan, the nudge box
// (Edit mode) or the distances box (View mode), the distance query, the project's autosave, "Save
// Project" and the hand-off of chosen pieces to the land-record form.
class AutoCadBatwaraScreen : public QWidget {
  Q_OBJECT
public:
  enum class Tool { AddLine, RemoveLine, Undo, Redo, Lock, Pan, ZoomOut, ZoomIn };

  // `polygon` in feet, y up. A null `project` starts a new one, written with its first save.
  AutoCadBatwaraScreen(Shell shell, geometry::Polygon polygon, std::shared_ptr<BatwaraProject> project,
                       QWidget* parent = nullptr);
  ~AutoCadBatwaraScreen() override;

  InteractiveBatwaraCanvas* canvas() const { return _canvas; }
  const BatwaraEditorState& editor() const { return _editor; }
  const std::shared_ptr<BatwaraProject>& project() const { return _project; }
  BatwaraAutosave& autosave() const { return *_autosave; }
  QToolButton* tool(Tool tool) const;
  QSlider* zoomSlider() const { return _zoomSlider; }
  ToggleSwitch* modeSwitch() const { return _modeSwitch; }
  QLineEdit* stepField() const { return _stepField; }
  QLineEdit* distanceField() const { return _distanceField; }
  QScrollArea* viewport() const { return _viewport; }
  HoldHighlightButton* nudgeButton(int key) const;  // Qt::Key_Up … Key_Right
  QWidget* nudgeBox() const { return _nudgeBox; }
  QWidget* distancesBox() const { return _distancesBox; }
  QWidget* editTools() const { return _editTools; }
  const QStringList& distanceResults() const { return _distanceResults; }
  // The piece-area lines as shown ("Plot A : 5000.00 sq.ft" and its unit lines).
  QStringList areaTexts() const;
  // The open "Save Project" or "Select Plots" dialog's content, else null.
  QWidget* openDialog() const { return _dialogContent; }

  void setEditMode(bool edit);
  // The slider moved to `zoom`: back at 1 it also ends panning.
  void slideZoom(double zoom);
  // A new zoom that keeps the highlighted touch point where it is on screen.
  void zoomWithFocus(double zoom);
  void togglePan();
  void showSaveDialog();
  void showPlotSelection();
  // What the land-record form is given for the chosen pieces (indices into every split piece).
  LandRecordHandOff handOff(const QList<int>& chosen) const;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  QWidget* buildHeader();
  QWidget* buildEditTools();
  QWidget* buildZoomRow();
  QWidget* buildAreaBox();
  QWidget* buildNudgeBox();
  QWidget* buildDistancesBox();
  QWidget* buildDistanceQuery();
  QToolButton* toolButton(Tool tool, const QString& iconName, const QString& name);
  void nudge(const QPointF& direction);
  void arrowKey(int key);
  void showAreas();
  void rebuildAreas();
  void updateDistances();
  void canvasChanged();
  void viewChanged();
  void refreshTools();
  void refreshMode();
  void layoutCanvas();
  void applyWidth();
  void showName();
  QWidget* openDialogFrame(const QString& title, QWidget* middle, QList<QWidget*> buttons, bool dismissOnOutsideTap);
  void closeDialog();

  Shell _shell;
  std::shared_ptr<BatwaraProject> _project;
  BatwaraEditorState _editor;
  InteractiveBatwaraCanvas* _canvas = nullptr;
  BatwaraAutosave* _autosave = nullptr;
  NudgeRepeater* _repeater = nullptr;
  QStringList _distanceResults;

  QWidget* _column = nullptr;
  QLabel* _nameLabel = nullptr;
  QLabel* _modeLabel = nullptr;
  ToggleSwitch* _modeSwitch = nullptr;
  QWidget* _toolbarEditSlot = nullptr;
  QScrollArea* _narrowToolsRow = nullptr;
  QWidget* _editTools = nullptr;
  QList<QToolButton*> _tools;
  QSlider* _zoomSlider = nullptr;
  QWidget* _zoomRow = nullptr;
  PieceAreaBox* _areaBox = nullptr;
  QTimer _areasTimer;
  QStackedWidget* _rightBox = nullptr;
  QWidget* _nudgeBox = nullptr;
  QLineEdit* _stepField = nullptr;
  QList<HoldHighlightButton*> _nudgeButtons;
  QWidget* _distancesBox = nullptr;
  QLabel* _distancesList = nullptr;
  QLineEdit* _distanceField = nullptr;
  QScrollArea* _distanceRow = nullptr;
  QLabel* _distanceRowText = nullptr;
  QScrollArea* _viewport = nullptr;
  QPointer<OverlayEntry> _dialog;
  QPointer<QWidget> _dialogContent;
  bool _narrow = false;
};

}  // namespace zemlora
