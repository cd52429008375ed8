#pragma once

#include <optional>

#include "models/parallel_plot_calculation.h"
#include "screens/calculator_frame.h"

class QLabel;
class QLineEdit;

namespace zemlora {

class CalculateReportBar;
class SectionCard;
class UnitResultWidget;

// One four-sided plot by the Amin method: the mean of East and West times the mean of North and
// South, from four typed sides laid out like a compass.
class ParallelPlotAreaScreen : public CalculatorFrame {
  Q_OBJECT
public:
  explicit ParallelPlotAreaScreen(Shell shell, QWidget* parent = nullptr);

  QLineEdit* eastField() const { return _sides[0].field; }
  QLineEdit* westField() const { return _sides[1].field; }
  QLineEdit* northField() const { return _sides[2].field; }
  QLineEdit* southField() const { return _sides[3].field; }
  CalculateReportBar* actionBar() const { return _bar; }
  SectionCard* resultsCard() const { return _resultsCard; }
  SectionCard* unitsCard() const { return _unitsCard; }
  UnitResultWidget* unitResults() const { return _unitResults; }
  const std::optional<ParallelPlotCalculation::Result>& result() const { return _result; }
  QStringList resultTexts() const;

  void calculate();
  void makeReport();

private:
  struct SideInput {
    QLabel* name;
    QLineEdit* field;
  };

  ParallelPlotCalculation::Sides typedSides() const;
  void retranslate();
  void showResults();
  void applyWidth();

  SectionCard* _sidesCard;
  SideInput _sides[4];  // East, West, North, South
  CalculateReportBar* _bar;
  SectionCard* _resultsCard;
  QWidget* _resultRows;
  SectionCard* _unitsCard;
  UnitResultWidget* _unitResults;
  std::optional<ParallelPlotCalculation::Result> _result;
};

}  // namespace zemlora
