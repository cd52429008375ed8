/*
 * Adapts the count-driven calculator screen to triangles given by three sides. The Spec built here
 * hands wording and layout choices to the base constructor, and the overrides forward typed texts
 * to HeronCalculation, which does the arithmetic and phrasing. No state is kept in this class:
 * figures and results arrive as arguments.
 */
#include "ui/calculators/herons_triangle_screen.h"

#include "core/app/app_text.h"
#include "core/calculators/heron_calculation.h"

namespace zemlora {

namespace {

// Keeps one entry per figure, in order. QStringList::value gives an empty string for a missing
// index, so {"3", "4"} becomes {"3", "4", ""} instead of reading out of range.
QList<HeronCalculation::Sides> sidesOf(const CountCalculatorScreen::Figures& figures) {
  QList<HeronCalculation::Sides> sides;
  for (const QStringList& texts : figures) sides.append({texts.value(0), texts.value(1), texts.value(2)});
  return sides;
}

CountCalculatorScreen::Spec spec() {
  CountCalculatorScreen::Spec s;
  s.title = &AppText::heron;
  s.configTitle = [](bool hindi) { return hindi ? QStringLiteral("त्रिभुज संख्या") : QStringLiteral("Triangle Configuration"); };
  s.countLabel = &AppText::howManyTriangles;
  // The 20 is plain wording, not read from a limit, so a changed cap has to be edited in both
  // languages.
  s.capMessage = [](bool hindi) {
    return hindi ? QStringLiteral("अधिकतम 20 त्रिभुज तक ही जोड़े जा सकते हैं") : QStringLiteral("Maximum 20 triangles are allowed");
  };
  s.cardHeading = &AppText::triangleSides;
  // Three hints, in the order in which sidesOf reads indexes 0, 1 and 2.
  s.fieldHints = [](bool hindi) { return QStringList{AppText::sideA(hindi), AppText::sideB(hindi), AppText::sideC(hindi)}; };
  s.rowIcon = QStringLiteral("change_history");
  s.headingAboveAlways = true;
  s.reportFollowsCalculated = true;
  return s;
}

}  // namespace

HeronsTriangleScreen::HeronsTriangleScreen(Shell shell, QWidget* parent) : CountCalculatorScreen(shell, spec(), parent) {
  setObjectName(QStringLiteral("heronsTriangleScreen"));
}

FormAreas HeronsTriangleScreen::compute(const Figures& figures, double feetPerUnit) const {
  return HeronCalculation::calculate(sidesOf(figures), feetPerUnit);
}

QStringList HeronsTriangleScreen::resultRows(const FormAreas& result, bool isHindi) const {
  return HeronCalculation::resultRows(result, isHindi);
}

CalculationHistoryModel HeronsTriangleScreen::historyEntry(const Figures& figures, const FormAreas& result,
                                                           bool isHindi, const QDateTime& now) const {
  return HeronCalculation::historyEntry(sidesOf(figures), result, isHindi, now);
}

ReportLines HeronsTriangleScreen::report(const Figures& figures, double lastTotal, bool isHindi) const {
  return HeronCalculation::report(sidesOf(figures), lastTotal, isHindi);
}

}  // namespace zemlora
