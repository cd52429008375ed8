/*
 * Adapts the count-driven calculator screen to rectangles, each typed as two texts. Its Spec
 * supplies the wording and layout flags when the base is constructed; afterwards the overrides
 * regroup the figures and delegate to RectangleCalculation. Results are passed in and out, not
 * stored here.
 */
#include "ui/calculators/rectangle_area_screen.h"

#include "core/app/app_text.h"
#include "core/calculators/rectangle_calculation.h"

namespace zemlora {

namespace {

// Index 0 is the length and index 1 the width, matching the hints below. A missing text turns into
// an empty string, so {"30"} becomes {"30", ""} and the figure keeps its place in the list.
QList<RectangleCalculation::Sides> sidesOf(const CountCalculatorScreen::Figures& figures) {
  QList<RectangleCalculation::Sides> sides;
  for (const QStringList& texts : figures) sides.append({texts.value(0), texts.value(1)});
  return sides;
}

// Wording is stored as functions of the language flag, so one Spec can answer for Hindi and
// English alike.
CountCalculatorScreen::Spec spec() {
  CountCalculatorScreen::Spec s;
  s.title = &AppText::rectangleTitle;
  s.configTitle = [](bool hindi) { return hindi ? QStringLiteral("आयत संख्या") : QStringLiteral("Rectangle Configuration"); };
  s.countLabel = &AppText::howManyRectangles;
  // The limit of 20 is written into both sentences and has to be kept in step by hand.
  s.capMessage = [](bool hindi) {
    return hindi ? QStringLiteral("अधिकतम 20 आयत तक ही जोड़े जा सकते हैं") : QStringLiteral("Maximum 20 rectangles are allowed");
  };
  s.cardHeading = &AppText::rectangleLabel;
  s.fieldHints = [](bool hindi) {
    return hindi ? QStringList{QStringLiteral("लंबाई"), QStringLiteral("चौड़ाई")}
                 : QStringList{QStringLiteral("Length"), QStringLiteral("Width")};
  };
  s.rowIcon = QStringLiteral("crop_square");
  s.narrow = CountCalculatorScreen::NarrowArrangement::FieldsInColumn;
  s.unitsCardAlways = true;
  return s;
}

}  // namespace

RectangleAreaScreen::RectangleAreaScreen(Shell shell, QWidget* parent) : CountCalculatorScreen(shell, spec(), parent) {
  setObjectName(QStringLiteral("rectangleAreaScreen"));
}

FormAreas RectangleAreaScreen::compute(const Figures& figures, double feetPerUnit) const {
  return RectangleCalculation::calculate(sidesOf(figures), feetPerUnit);
}

QStringList RectangleAreaScreen::resultRows(const FormAreas& result, bool isHindi) const {
  return RectangleCalculation::resultRows(result, isHindi);
}

CalculationHistoryModel RectangleAreaScreen::historyEntry(const Figures& figures, const FormAreas& result,
                                                          bool isHindi, const QDateTime& now) const {
  return RectangleCalculation::historyEntry(sidesOf(figures), result, isHindi, now);
}

// The total comes from the caller and is not worked out again from the figures.
ReportLines RectangleAreaScreen::report(const Figures& figures, double lastTotal, bool isHindi) const {
  return RectangleCalculation::report(sidesOf(figures), lastTotal, isHindi);
}

}  // namespace zemlora
