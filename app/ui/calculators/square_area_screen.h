/*
 * Declares the count-driven screen for squares, supplying the square-specific calculation and
 * wording while the base class holds the input fields and the last result.
 */
#pragma once

#include "ui/calculators/count_calculator_screen.h"

namespace zemlora {

// Areas of up to 20 squares from typed sides.
class SquareAreaScreen : public CountCalculatorScreen {
  Q_OBJECT
public:
  explicit SquareAreaScreen(Shell shell, QWidget* parent = nullptr);

protected:
  // These overrides are const and work from their arguments, leaving the screen's state untouched.
  FormAreas compute(const Figures& figures, double feetPerUnit) const override;
  QStringList resultRows(const FormAreas& result, bool isHindi) const override;
  CalculationHistoryModel historyEntry(const Figures& figures, const FormAreas& result, bool isHindi,
                                       const QDateTime& now) const override;
  ReportLines report(const Figures& figures, double lastTotal, bool isHindi) const override;
};

}  // namespace zemlora
