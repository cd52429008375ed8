/*
 * Runs four area calculators through one code path, driven by a table of texts, flags and an area
 * function. Each factory function builds its table at the first call and returns the same const
 * object from then on. calculate turns typed texts into feet and areas; historyEntry and report
 * write those texts back as lines through inputLines, each with its own sign between name and
 * length. Figures and results are matched by position, so the two passed to historyEntry must come
 * from the same calculation.
 */
#include "core/calculators/count_calculator.h"

#include <cmath>

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

// Must agree with the test in CalculationText::lengthUnitSuffix, or the field hints and the
// history lines would differ on whether the unit is named.
bool isFeet(const QString& lengthUnit) { return lengthUnit.isEmpty() || lengthUnit == QLatin1String("ft"); }

// The area functions index without checking the size; calculate calls them only with a full list
// of positive lengths.
double rectangleArea(const QList<double>& feet) { return feet[0] * feet[1]; }
double squareArea(const QList<double>& feet) { return feet[0] * feet[0]; }
double rightTriangleArea(const QList<double>& feet) { return feet[0] * 0.5 * feet[1]; }

// Heron's formula; lengths that form no triangle (or a flat one) give 0.
double heronArea(const QList<double>& feet) {
  const double a = feet[0];
  const double b = feet[1];
  const double c = feet[2];
  const double s = (a + b + c) / 2;
  // Sides 3, 4, 5 give s = 6 and p = 3 * 6 * 2 * 1 = 36, so the area is 6. Sides 1, 2, 5 give s =
  // 4 and p = 3 * 4 * 2 * -1 = -24; its root would be NaN and would spoil the total, hence the
  // test below.
  const double p = (s - a) * s * (s - b) * (s - c);
  return p > 0 ? std::sqrt(p) : 0.0;
}

QStringList rectangleFields(Language language) { return {AppText::length(language), AppText::width(language)}; }

QStringList triangleFields(Language language) { return {AppText::base(language), AppText::height(language)}; }

}  // namespace

const CountCalculator& CountCalculator::rectangle() {
  // The values are matched to Definition by position. Many neighbours share a type, so two swapped
  // texts or flags still compile; keep the order of the struct.
  static const CountCalculator calculator(Definition{
      Shape::Rectangle,
      &AppText::rectangleTitle,
      &AppText::rectangle,
      &AppText::rectangleConfiguration,
      &AppText::howManyRectangles,
      &AppText::rectangleCap,
      &AppText::rectangleLabel,
      &AppText::rectangleResult,
      &AppText::rectangleLabel,
      &rectangleFields,
      &rectangleFields,
      QStringLiteral("="),
      QStringLiteral("="),
      false,
      &rectangleArea,
      NarrowArrangement::FieldsInColumn,
      false,
      false,
      true,
  });
  return calculator;
}

const CountCalculator& CountCalculator::square() {
  // One field is enough, since squareArea uses it for both sides. The hint and the name in the
  // lines are different texts here, unlike in the rectangle.
  static const CountCalculator calculator(Definition{
      Shape::Square,
      &AppText::squareTitle,
      &AppText::square,
      &AppText::squareConfiguration,
      &AppText::howManySquares,
      &AppText::squareCap,
      &AppText::squareSideLabel,
      &AppText::squareLabel,
      &AppText::squareLabel,
      [](Language language) { return QStringList{AppText::sideLength(language)}; },
      [](Language language) { return QStringList{AppText::side(language)}; },
      QStringLiteral(" = "),  // the history has blanks round the sign, the report none
      QStringLiteral("="),
      true,
      &squareArea,
      NarrowArrangement::FieldsInRow,
      false,
      false,
      false,
  });
  return calculator;
}

const CountCalculator& CountCalculator::rightTriangle() {
  static const CountCalculator calculator(Definition{
      Shape::RightTriangle,
      &AppText::rightTriangleTitle,
      &AppText::rightTriangle,
      &AppText::triangleConfiguration,
      &AppText::howManyTriangles,
      &AppText::rightTriangleCap,
      &AppText::triangleBaseHeight,
      &AppText::triangleLabel,
      &AppText::triangleLabel,
      &triangleFields,
      &triangleFields,
      QStringLiteral("="),
      QStringLiteral("="),
      false,
      &rightTriangleArea,
      NarrowArrangement::FieldsInRow,
      false,
      true,
      false,
  });
  return calculator;
}

const CountCalculator& CountCalculator::heron() {
  // The two lists below must have the same length and order: fieldCount() and the hints come from
  // the first, while inputLines pairs the names of the second with the typed texts.
  static const CountCalculator calculator(Definition{
      Shape::Heron,
      &AppText::heron,
      &AppText::heron,
      &AppText::triangleConfiguration,
      &AppText::howManyTriangles,
      &AppText::triangleCap,
      &AppText::triangleSides,
      &AppText::triangleLabel,
      &AppText::triangleLabel,
      [](Language language) { return QStringList{AppText::sideA(language), AppText::sideB(language), AppText::sideC(language)}; },
      // The letters stay Latin in Hindi.
      [](Language) { return QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}; },
      QStringLiteral("="),
      QStringLiteral("="),
      false,
      &heronArea,
      NarrowArrangement::FieldsInRow,
      true,
      true,
      false,
  });
  return calculator;
}

QStringList CountCalculator::fieldHints(Language language, const QString& lengthUnit) const {
  QStringList hints = _d.fieldHints(language);
  if (!isFeet(lengthUnit))
    for (QString& hint : hints) hint += QStringLiteral(", ") + lengthUnit;  // names often carry brackets
  return hints;
}

FormAreas CountCalculator::calculate(const Figures& figures, double feetPerUnit) const {
  const int fields = fieldCount();
  FormAreas result;
  for (const QStringList& texts : figures) {
    QList<double> feet;
    feet.reserve(fields);
    for (int f = 0; f < fields; ++f) {
      // value(f) gives an empty text when the list is shorter than the field count, where
      // operator[] would be out of range.
      const double length = NumberText::parseOrZero(texts.value(f));
      // Written as a negation so that NaN stops the loop too; length <= 0 would let it through.
      if (!(length > 0)) break;
      // Lengths are scaled before the area is taken, so the factor counts squared: 10 by 12 in a
      // unit of 3 feet is 30 * 36 = 1080, which is 120 * 9.
      feet.append(length * feetPerUnit);
    }
    if (feet.size() < fields) {
      // The 0 keeps the areas in step with the figures, as labels go by index: areas of 120, a
      // blank figure and 50 give {120, 0, 50} and a total of 170.
      result.areas.append(0.0);  // a missing or non-positive length: the figure stays with 0
      continue;
    }
    const double area = _d.area(feet);
    result.areas.append(area);
    result.total += area;
  }
  return result;
}

QStringList CountCalculator::resultRows(const FormAreas& result, Language language) const {
  return CalculationText::resultRows(result, language, _d.rowLabel);
}

QStringList CountCalculator::inputLines(const Figures& figures, const QString& lengthUnit, const QString& sign,
                                        Language language) const {
  const QStringList names = _d.fieldNames(language);
  // Lengths typed in another unit than feet say which (an empty field stays empty).
  const QString unit = CalculationText::lengthUnitSuffix(lengthUnit);
  QStringList lines;
  for (qsizetype i = 0; i < figures.size(); ++i) {
    QStringList lengths;
    // The names set the number of lengths written: surplus texts are dropped and a missing one
    // leaves just the name and sign. With "10" and an empty second field in Gaj, the first ends in
    // "10 Gaj" and the second gets no unit.
    for (qsizetype f = 0; f < names.size(); ++f) {
      const QString text = figures[i].value(f);
      lengths.append(names[f] + sign + text + (text.trimmed().isEmpty() ? QString() : unit));
    }
    lines.append(_d.figureLabel(language, static_cast<int>(i)) + QStringLiteral(": ") +
                 lengths.join(QStringLiteral(", ")));
  }
  return lines;
}

CalculationHistoryModel CountCalculator::historyEntry(const Figures& figures, const FormAreas& result,
                                                      const QString& lengthUnit, Language language,
                                                      const QDateTime& now) const {
  CalculationHistoryModel entry;
  entry.screenName = _d.screenName(language);
  entry.inputs = inputLines(figures, lengthUnit, _d.historySign, language);
  // Each line then holds the area twice, first with the unit word of the language and then as
  // "120.00 sq.ft". The total line has the same form in both branches.
  if (_d.resultTwice) {
    for (qsizetype i = 0; i < result.areas.size(); ++i)
      entry.results.append(
          CalculationText::resultRow(_d.figureLabel(language, static_cast<int>(i)), result.areas[i], language) +
          QStringLiteral(" / ") + CalculationText::reportTotal(result.areas[i]));
    entry.results.append(CalculationText::totalLine(result.total, language));
  } else {
    entry.results = CalculationText::storedResults(result, language, _d.figureLabel);
  }
  entry.timestamp = now;
  return entry;
}

// The total is not computed again from the figures. If the fields were edited after the
// calculation, the lines show the new texts beside the old total, so the caller must keep the two
// together.
ReportLines CountCalculator::report(const Figures& figures, const QString& lengthUnit, double lastTotal,
                                    Language language) const {
  return CalculationText::report(inputLines(figures, lengthUnit, _d.reportSign, language), lastTotal);
}

}  // namespace zemlora
