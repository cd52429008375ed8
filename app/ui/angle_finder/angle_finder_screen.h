#pragma once

#include <QList>
#include <QPointF>
#include <QWidget>

#include "core/angle_finder/angle_finder_calculation.h"
#include "core/angle_finder/angle_finder_count.h"
#include "ui/shell/shell.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace zemlora {

class GeometryResultCard;
class SectionCard;

// A plot described by its side lengths and the diagonals that fan out from one corner; the solver
// gives its angles, area and corners, and the result card hands the plot to the partition editor.
// Lengths are in feet whatever length unit is chosen elsewhere.
class AngleFinderScreen : public QWidget {
  Q_OBJECT
public:
  explicit AngleFinderScreen(Shell shell, QWidget* parent = nullptr);

  QLineEdit* countField() const { return _countField; }
  QLabel* countErrorLabel() const { return _countError; }
  QPushButton* minusButton() const { return _minus; }
  QPushButton* plusButton() const { return _plus; }
  QPushButton* applyButton() const { return _apply; }
  int sideCount() const { return _count.sides(); }
  const QList<QLineEdit*>& sideFields() const { return _sideFields; }
  QStringList sideLabels() const;
  SectionCard* diagonalCard() const { return _diagonalCard; }
  int diagonalCount() const { return int(_diagonals.size()); }
  QComboBox* diagonalFrom(int row) const { return _diagonals[row].from; }
  QComboBox* diagonalTo(int row) const { return _diagonals[row].to; }
  QLineEdit* diagonalLength(int row) const { return _diagonals[row].length; }
  // The row's corners as kept (the second list may show nothing when both name one corner).
  QPair<int, int> diagonalCorners(int row) const { return {_diagonals[row].fromVertex, _diagonals[row].toVertex}; }
  QPushButton* generateButton() const { return _generate; }
  // Null while no result is shown.
  GeometryResultCard* resultCard() const { return _result; }

  // "Generate Geometry".
  void calculate();

protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  struct DiagonalRow {
    QWidget* row = nullptr;
    QComboBox* from = nullptr;
    QComboBox* to = nullptr;
    QLineEdit* length = nullptr;
    int fromVertex = 0;
    int toVertex = 2;
  };

  void step(bool up);
  void countEdited(const QString& text);
  void applyTyped();
  void showCountControls();
  // New, empty fields for the current count; the result goes.
  void rebuild();
  void fillToList(DiagonalRow& row);
  void showResult(const AngleFinderCalculation::Result& result);
  void openEditor(const QList<QPointF>& polygon);
  void applyWidth();

  Shell _shell;
  AngleFinderCount _count;
  bool _applying = false;
  bool _minusHeld = false;
  bool _plusHeld = false;

  QScrollArea* _scroll;
  QWidget* _column;
  QVBoxLayout* _columnLayout;
  QLineEdit* _countField;
  QLabel* _countError;
  QPushButton* _minus;
  QPushButton* _plus;
  QPushButton* _apply;
  SectionCard* _sidesCard;
  QWidget* _sidesGrid = nullptr;
  QList<QLineEdit*> _sideFields;
  QList<QLabel*> _sideNames;
  SectionCard* _diagonalCard;
  QWidget* _diagonalRows = nullptr;
  QList<DiagonalRow> _diagonals;
  QPushButton* _generate;
  GeometryResultCard* _result = nullptr;
};

}  // namespace zemlora
