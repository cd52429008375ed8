#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/app/language.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"
#include "core/history/calculation_history_model.h"

namespace zemlora {

// One count-driven calculator (rectangle, square, right-angle triangle, Heron's triangle): the
// texts of its screen, how its input cards stand, the area of one figure and the lines it writes
// to the history and the report. The screen is the same for all four; only this differs.
//
// Lengths are the texts as typed, in the selected length unit of feetPerUnit feet. `lengthUnit`
// names that unit in the fields, history and report lines; feet ("ft", or empty) are not named.
class CountCalculator {
public:
  // The typed texts, one list of field texts per figure.
  using Figures = QList<QStringList>;

  enum class Shape { Rectangle, Square, RightTriangle, Heron };
  // How the heading and the fields of an input card stand on a narrow window (on a wide one the
  // heading takes two sevenths of the row, the fields side by side the rest).
  enum class NarrowArrangement { FieldsInColumn, FieldsInRow };

  static const CountCalculator& rectangle();
  static const CountCalculator& square();
  static const CountCalculator& rightTriangle();
  static const CountCalculator& heron();

  Shape shape() const { return _d.shape; }
  int fieldCount() const { return static_cast<int>(_d.fieldHints(Language::English).size()); }
  NarrowArrangement narrowArrangement() const { return _d.narrow; }
  bool headingAboveAlways() const { return _d.headingAboveAlways; }
  // Else the report shows while there are areas.
  bool reportFollowsCalculated() const { return _d.reportFollowsCalculated; }
  // Else the local-units card shows only while there are areas.
  bool unitsCardAlways() const { return _d.unitsCardAlways; }

  QString title(Language language) const { return _d.title(language); }
  QString configTitle(Language language) const { return _d.configTitle(language); }
  QString countLabel(Language language) const { return _d.countLabel(language); }
  QString capMessage(Language language) const { return _d.capMessage(language); }
  QString cardHeading(Language language, int index) const { return _d.cardHeading(language, index); }
  // The fields' hints, each followed by the length unit unless it is feet ("Length, Gaj").
  QStringList fieldHints(Language language, const QString& lengthUnit) const;

  FormAreas calculate(const Figures& figures, double feetPerUnit) const;
  // The results card: "<figure i>: 120.00 sq.ft" (Hindi unit word in Hindi).
  QStringList resultRows(const FormAreas& result, Language language) const;
  CalculationHistoryModel historyEntry(const Figures& figures, const FormAreas& result, const QString& lengthUnit,
                                       Language language, const QDateTime& now) const;
  ReportLines report(const Figures& figures, const QString& lengthUnit, double lastTotal, Language language) const;

private:
  using Text = QString (*)(Language language);
  using IndexedText = QString (*)(Language language, int index);
  using Texts = QStringList (*)(Language language);

  struct Definition {
    Shape shape;
    Text title;
    Text screenName;  // the history entry's name
    Text configTitle;
    Text countLabel;
    Text capMessage;
    IndexedText cardHeading;
    IndexedText rowLabel;     // a figure on screen
    IndexedText figureLabel;  // a figure in the history and the report
    Texts fieldHints;
    Texts fieldNames;       // the lengths' names in the history and report lines
    QString historySign;    // between a length's name and its text in the history
    QString reportSign;     // the same in the report
    bool resultTwice;       // history result lines carry the on-screen unit word, then "sq.ft"
    double (*area)(const QList<double>& feet);  // every length positive, in feet
    NarrowArrangement narrow;
    bool headingAboveAlways;
    bool reportFollowsCalculated;
    bool unitsCardAlways;
  };

  explicit CountCalculator(Definition definition) : _d(std::move(definition)) {}

  QStringList inputLines(const Figures& figures, const QString& lengthUnit, const QString& sign, Language language) const;

  Definition _d;
};

}  // namespace zemlora
