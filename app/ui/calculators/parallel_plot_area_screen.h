#pragma once

#include <optional>

#include "core/calculators/parallel_plot_calculation.h"
#include "ui/calculators/calculator_frame.h"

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
  const std::optional<ParallelPlotCalculation::Result>& result() const { return _result; }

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
  std::optional<ParallelPlotCalculation::Result> _result;
};

}  // namespace zemlora
