/*
 * Adapts the count-driven calculator screen to squares, where one text describes a whole figure.
 * The Spec gives the base its wording and icon, and the overrides reduce the figures to a flat
 * list of sides for SquareCalculation. The class adds no state of its own.
 */
#include "ui/calculators/square_area_screen.h"

#include "core/app/app_text.h"
#include "core/calculators/square_calculation.h"

namespace zemlora {

namespace {

// One side per square is enough, so the nested lists flatten: {{"10"}, {"12"}} becomes {"10",
// "12"}. A figure without texts adds an empty string, which keeps positions aligned with the
// figures.
QStringList sidesOf(const CountCalculatorScreen::Figures& figures) {
  QStringList sides;
  for (const QStringList& texts : figures) sides.append(texts.value(0));
  return sides;
}

CountCalculatorScreen::Spec spec() {
  CountCalculatorScreen::Spec s;
  s.title = &AppText::squareTitle;
  s.configTitle = [](bool hindi) { return hindi ? QStringLiteral("वर्ग संख्या") : QStringLiteral("Square Configuration"); };
  s.countLabel = &AppText::howManySquares;
  // The 20 is fixed text in both languages.
  s.capMessage = [](bool hindi) {
    return hindi ? QStringLiteral("अधिकतम 20 वर्ग तक ही जोड़े जा सकते हैं") : QStringLiteral("Maximum 20 squares are allowed");
  };
  s.cardHeading = &AppText::squareSideLabel;
  // A list of one hint, matching the single index that sidesOf reads.
  s.fieldHints = [](bool hindi) {
    return QStringList{hindi ? QStringLiteral("भुजा की लंबाई") : QStringLiteral("Side length")};
  };
  s.rowIcon = QStringLiteral("crop_square");
  return s;
}

}  // namespace

SquareAreaScreen::SquareAreaScreen(Shell shell, QWidget* parent) : CountCalculatorScreen(shell, spec(), parent) {
  setObjectName(QStringLiteral("squareAreaScreen"));
}

FormAreas SquareAreaScreen::compute(const Figures& figures, double feetPerUnit) const {
  return SquareCalculation::calculate(sidesOf(figures), feetPerUnit);
}

QStringList SquareAreaScreen::resultRows(const FormAreas& result, bool isHindi) const {
  return SquareCalculation::resultRows(result, isHindi);
}

CalculationHistoryModel SquareAreaScreen::historyEntry(const Figures& figures, const FormAreas& result, bool isHindi,
                                                       const QDateTime& now) const {
  return SquareCalculation::historyEntry(sidesOf(figures), result, isHindi, now);
}

ReportLines SquareAreaScreen::report(const Figures& figures, double lastTotal, bool isHindi) const {
  return SquareCalculation::report(sidesOf(figures), lastTotal, isHindi);
}

}  // namespace zemlora
