#include "core/calculators/count_calculator.h"

#include <cmath>

#include "core/app/app_text.h"
#include "core/calculators/calculation_text.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

bool isFeet(const QString& lengthUnit) { return lengthUnit.isEmpty() || lengthUnit == QLatin1String("ft"); }

double rectangleArea(const QList<double>& feet) { return feet[0] * feet[1]; }
double squareArea(const QList<double>& feet) { return feet[0] * feet[0]; }
double rightTriangleArea(const QList<double>& feet) { return feet[0] * 0.5 * feet[1]; }

// Heron's formula; lengths that form no triangle (or a flat one) give 0.
double heronArea(const QList<double>& feet) {
  const double a = feet[0];
  const double b = feet[1];
  const double c = feet[2];
  const double s = (a + b + c) / 2;
  const double p = (s - a) * s * (s - b) * (s - c);
  return p > 0 ? std::sqrt(p) : 0.0;
}

QStringList rectangleFields(bool hindi) {
  return hindi ? QStringList{QStringLiteral("लंबाई"), QStringLiteral("चौड़ाई")}
               : QStringList{QStringLiteral("Length"), QStringLiteral("Width")};
}

QStringList triangleFields(bool hindi) { return {AppText::base(hindi), AppText::height(hindi)}; }

QString triangleConfigTitle(bool hindi) {
  return hindi ? QStringLiteral("त्रिभुज संख्या") : QStringLiteral("Triangle Configuration");
}

}  // namespace

const CountCalculator& CountCalculator::rectangle() {
  static const CountCalculator calculator(Definition{
      Shape::Rectangle,
      &AppText::rectangleTitle,
      &AppText::rectangle,
      [](bool hindi) { return hindi ? QStringLiteral("आयत संख्या") : QStringLiteral("Rectangle Configuration"); },
      &AppText::howManyRectangles,
      [](bool hindi) {
        return hindi ? QStringLiteral("अधिकतम 20 आयत तक ही जोड़े जा सकते हैं")
                     : QStringLiteral("Maximum 20 rectangles are allowed");
      },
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
  static const CountCalculator calculator(Definition{
      Shape::Square,
      &AppText::squareTitle,
      &AppText::square,
      [](bool hindi) { return hindi ? QStringLiteral("वर्ग संख्या") : QStringLiteral("Square Configuration"); },
      &AppText::howManySquares,
      [](bool hindi) {
        return hindi ? QStringLiteral("अधिकतम 20 वर्ग तक ही जोड़े जा सकते हैं")
                     : QStringLiteral("Maximum 20 squares are allowed");
      },
      &AppText::squareSideLabel,
      &AppText::squareLabel,
      &AppText::squareLabel,
      [](bool hindi) { return QStringList{hindi ? QStringLiteral("भुजा की लंबाई") : QStringLiteral("Side length")}; },
      [](bool hindi) { return QStringList{AppText::side(hindi)}; },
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
      &triangleConfigTitle,
      &AppText::howManyTriangles,
      [](bool hindi) {
        return hindi ? QStringLiteral("अधिकतम 20 समकोण त्रिभुज ही जोड़े जा सकते हैं")
                     : QStringLiteral("Maximum 20 right angle triangles are allowed");
      },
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
  static const CountCalculator calculator(Definition{
      Shape::Heron,
      &AppText::heron,
      &AppText::heron,
      &triangleConfigTitle,
      &AppText::howManyTriangles,
      [](bool hindi) {
        return hindi ? QStringLiteral("अधिकतम 20 त्रिभुज तक ही जोड़े जा सकते हैं")
                     : QStringLiteral("Maximum 20 triangles are allowed");
      },
      &AppText::triangleSides,
      &AppText::triangleLabel,
      &AppText::triangleLabel,
      [](bool hindi) { return QStringList{AppText::sideA(hindi), AppText::sideB(hindi), AppText::sideC(hindi)}; },
      // The letters stay Latin in Hindi.
      [](bool) { return QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}; },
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

QStringList CountCalculator::fieldHints(bool isHindi, const QString& lengthUnit) const {
  QStringList hints = _d.fieldHints(isHindi);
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
      const double length = NumberText::parseOrZero(texts.value(f));
      if (!(length > 0)) break;
      feet.append(length * feetPerUnit);
    }
    if (feet.size() < fields) {
      result.areas.append(0.0);  // a missing or non-positive length: the figure stays with 0
      continue;
    }
    const double area = _d.area(feet);
    result.areas.append(area);
    result.total += area;
  }
  return result;
}

QStringList CountCalculator::resultRows(const FormAreas& result, bool isHindi) const {
  return CalculationText::resultRows(result, isHindi, _d.rowLabel);
}

QStringList CountCalculator::inputLines(const Figures& figures, const QString& lengthUnit, const QString& sign,
                                        bool isHindi) const {
  const QStringList names = _d.fieldNames(isHindi);
  // Lengths typed in another unit than feet say which (an empty field stays empty).
  const QString unit = isFeet(lengthUnit) ? QString() : QLatin1Char(' ') + lengthUnit;
  QStringList lines;
  for (qsizetype i = 0; i < figures.size(); ++i) {
    QStringList lengths;
    for (qsizetype f = 0; f < names.size(); ++f) {
      const QString text = figures[i].value(f);
      lengths.append(names[f] + sign + text + (text.trimmed().isEmpty() ? QString() : unit));
    }
    lines.append(_d.figureLabel(isHindi, static_cast<int>(i)) + QStringLiteral(": ") +
                 lengths.join(QStringLiteral(", ")));
  }
  return lines;
}

CalculationHistoryModel CountCalculator::historyEntry(const Figures& figures, const FormAreas& result,
                                                      const QString& lengthUnit, bool isHindi,
                                                      const QDateTime& now) const {
  CalculationHistoryModel entry;
  entry.screenName = _d.screenName(isHindi);
  entry.inputs = inputLines(figures, lengthUnit, _d.historySign, isHindi);
  if (_d.resultTwice) {
    for (qsizetype i = 0; i < result.areas.size(); ++i)
      entry.results.append(
          CalculationText::resultRow(_d.figureLabel(isHindi, static_cast<int>(i)), result.areas[i], isHindi) +
          QStringLiteral(" / ") + CalculationText::reportTotal(result.areas[i]));
    entry.results.append(CalculationText::totalLine(result.total, isHindi));
  } else {
    entry.results = CalculationText::storedResults(result, isHindi, _d.figureLabel);
  }
  entry.timestamp = now;
  return entry;
}

ReportLines CountCalculator::report(const Figures& figures, const QString& lengthUnit, double lastTotal,
                                    bool isHindi) const {
  return CalculationText::report(inputLines(figures, lengthUnit, _d.reportSign, isHindi), lastTotal);
}

}  // namespace zemlora
