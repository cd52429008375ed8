#pragma once

#include <QString>
#include <QStringList>

#include "core/app/language.h"
#include "core/calculators/form_areas.h"

#include "core/calculators/report_lines.h"

namespace zemlora {

// The number texts and lines the area calculators share.
class CalculationText {
public:
  CalculationText() = delete;

  // " Gaj" after a length typed in a unit other than feet; nothing after feet (or no unit).
  static QString lengthUnitSuffix(const QString& lengthUnit);
  static QString squareFeet(double sqft);          // two decimals: "120.00"
  static QString sqftWord(Language language);           // on-screen unit word: "sq.ft" in English
  // "<label>: 120.00 sq.ft" as a result row on screen (Hindi unit word in Hindi).
  static QString resultRow(const QString& label, double sqft, Language language);
  // "<label>: 120.00 sq.ft" as stored in the history (the unit stays "sq.ft").
  static QString storedResultLine(const QString& label, double sqft);
  // "Total Area: 120.00 sq.ft": the total box and the history's last line, "sq.ft" in both languages.
  static QString totalLine(double total, Language language);
  // "120.00 sq.ft", the report's total and rakba.
  static QString reportTotal(double total);
  static ReportLines report(QStringList lines, double total);

  // A figure's label by language and index, e.g. AppText::rectangleLabel.
  using FigureLabel = QString (*)(Language language, int index);
  // One on-screen row per figure: "<label i>: <area> sq.ft".
  static QStringList resultRows(const FormAreas& result, Language language, FigureLabel label);
  // One stored line per figure, then the total line.
  static QStringList storedResults(const FormAreas& result, Language language, FigureLabel label);
};

}  // namespace zemlora
