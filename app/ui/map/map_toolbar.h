#pragma once

#include <QWidget>

class QHBoxLayout;
class QScrollArea;
class QToolButton;

namespace zemlora {

class ScaleRingButton;

// The measuring page's bottom toolbar: undo, redo, drawing, the hand-off to the partition editor,
// edit mode, scale, units and clear. It only reports presses; the screen decides what they do.
class MapToolbar : public QWidget {
  Q_OBJECT
public:
  explicit MapToolbar(QWidget* parent = nullptr);

  // Drawing green when on; edit mode filled when on; the scale ring's progress.
  void showModes(bool drawing, bool editing, double scaleRing);
  // The window's width decides the gap between the controls and whether they spread.
  void fitWidth(int windowWidth);

  QToolButton* undoButton() const { return _undo; }
  QToolButton* redoButton() const { return _redo; }
  QToolButton* drawButton() const { return _draw; }
  QToolButton* partitionButton() const { return _partition; }
  QToolButton* editButton() const { return _edit; }
  ScaleRingButton* scaleButton() const { return _scale; }
  QToolButton* unitsButton() const { return _units; }
  QToolButton* clearButton() const { return _clear; }

signals:
  void undoPressed();
  void redoPressed();
  void drawPressed();
  void partitionPressed();
  void editPressed();
  void scalePressed();
  void unitsPressed();
  void clearPressed();

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QToolButton* button(const QString& icon, const QString& name, void (MapToolbar::*signal)());

  QScrollArea* _scroll;
  QWidget* _row;
  QHBoxLayout* _rowLayout;
  QToolButton* _undo;
  QToolButton* _redo;
  QToolButton* _draw;
  QToolButton* _partition;
  QToolButton* _edit;
  ScaleRingButton* _scale;
  QToolButton* _units;
  QToolButton* _clear;
  int _windowWidth = 0;
};

}  // namespace zemlora
