/*
 * Adapts the count-driven calculator screen to right-angled triangles typed as base and height.
 * Labels and flags go to the base class in a Spec, while calculation, result rows, history and
 * report are delegated to RightTriangleCalculation. The typed texts are converted afresh for each
 * call that needs them, so nothing here can go stale.
 */
#include "ui/calculators/right_angle_triangle_screen.h"

#include "core/app/app_text.h"
#include "core/calculators/right_triangle_calculation.h"

namespace zemlora {

namespace {

// Reads base from index 0 and height from index 1. Extra texts are ignored and absent ones become
// empty, so the output always has as many entries as there are figures.
QList<RightTriangleCalculation::Sides> sidesOf(const CountCalculatorScreen::Figures& figures) {
  QList<RightTriangleCalculation::Sides> sides;
  for (const QStringList& texts : figures) sides.append({texts.value(0), texts.value(1)});
  return sides;
}

CountCalculatorScreen::Spec spec() {
  CountCalculatorScreen::Spec s;
  s.title = &AppText::rightTriangleTitle;
  s.configTitle = [](bool hindi) { return hindi ? QStringLiteral("त्रिभुज संख्या") : QStringLiteral("Triangle Configuration"); };
  s.countLabel = &AppText::howManyTriangles;
  // Both sentences spell out the 20, so they do not follow a change of the limit.
  s.capMessage = [](bool hindi) {
    return hindi ? QStringLiteral("अधिकतम 20 समकोण त्रिभुज ही जोड़े जा सकते हैं")
                 : QStringLiteral("Maximum 20 right angle triangles are allowed");
  };
  s.cardHeading = &AppText::triangleBaseHeight;
  // The number and order of hints must agree with sidesOf: base first, then height.
  s.fieldHints = [](bool hindi) { return QStringList{AppText::base(hindi), AppText::height(hindi)}; };
  s.rowIcon = QStringLiteral("change_history");
  s.reportFollowsCalculated = true;
  return s;
}

}  // namespace

RightAngleTriangleScreen::RightAngleTriangleScreen(Shell shell, QWidget* parent)
    : CountCalculatorScreen(shell, spec(), parent) {
  setObjectName(QStringLiteral("rightAngleTriangleScreen"));
}

FormAreas RightAngleTriangleScreen::compute(const Figures& figures, double feetPerUnit) const {
  return RightTriangleCalculation::calculate(sidesOf(figures), feetPerUnit);
}

QStringList RightAngleTriangleScreen::resultRows(const FormAreas& result, bool isHindi) const {
  return RightTriangleCalculation::resultRows(result, isHindi);
}

CalculationHistoryModel RightAngleTriangleScreen::historyEntry(const Figures& figures, const FormAreas& result,
                                                               bool isHindi, const QDateTime& now) const {
  return RightTriangleCalculation::historyEntry(sidesOf(figures), result, isHindi, now);
}

ReportLines RightAngleTriangleScreen::report(const Figures& figures, double lastTotal, bool isHindi) const {
  return RightTriangleCalculation::report(sidesOf(figures), lastTotal, isHindi);
}

}  // namespace zemlora
