#pragma once

#include <QDateTime>
#include <QList>
#include <QStringList>

#include "core/history/calculation_history_model.h"
#include "core/calculators/form_areas.h"
#include "core/calculators/report_lines.h"
#include "ui/calculators/calculator_frame.h"

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

class CalculateReportBar;
class SectionCard;
class UnitResultWidget;

// The count-driven calculators (rectangle, square, right-angle and Heron's triangle): a count
// field with "Generate", one input card per figure, the calculate/report row, the square-feet
// results and the local-unit results. Each calculator supplies its texts and its arithmetic.
class CountCalculatorScreen : public CalculatorFrame {
  Q_OBJECT
public:
  // The typed texts, one list of field texts per figure.
  using Figures = QList<QStringList>;

  // How the heading and the fields of an input card stand on a narrow window (on a wide one the
  // heading takes two sevenths of the row, the fields side by side the rest).
  enum class NarrowArrangement { FieldsInColumn, FieldsInRow };

  struct Spec {
    QString (*title)(bool isHindi);
    QString (*configTitle)(bool isHindi);
    QString (*countLabel)(bool isHindi);
    QString (*capMessage)(bool isHindi);
    QString (*cardHeading)(bool isHindi, int index);
    QStringList (*fieldHints)(bool isHindi);
    QString rowIcon;
    NarrowArrangement narrow = NarrowArrangement::FieldsInRow;
    bool headingAboveAlways = false;   // the heading stands above the fields on every width
    bool reportFollowsCalculated = false;  // else the report shows while there are areas
    bool unitsCardAlways = false;          // else only while there are areas
  };


  int figureCount() const { return static_cast<int>(_cards.size()); }
  QLineEdit* countField() const { return _countField; }
  QPushButton* generateButton() const { return _generate; }
  QLineEdit* field(int figure, int index) const;
  const FormAreas& result() const { return _result; }

  void generate();
  void calculate();
  void makeReport();

protected:
  CountCalculatorScreen(Shell shell, Spec spec, QWidget* parent);

  virtual FormAreas compute(const Figures& figures, double feetPerUnit) const = 0;
  virtual QStringList resultRows(const FormAreas& result, bool isHindi) const = 0;
  virtual CalculationHistoryModel historyEntry(const Figures& figures, const FormAreas& result, bool isHindi,
                                               const QDateTime& now) const = 0;
  virtual ReportLines report(const Figures& figures, double lastTotal, bool isHindi) const = 0;

private:
  struct InputCard {
    SectionCard* card;
    QGridLayout* grid;
    QLabel* heading;
    QList<QLineEdit*> fields;
  };

  Figures typedFigures() const;
  void addInputCard(int index);
  void arrange(InputCard& card);
  void retranslate();
  void showResults();

  Spec _spec;
  SectionCard* _configCard;
  QLineEdit* _countField;
  QPushButton* _generate;
  QWidget* _inputs;
  QList<InputCard> _cards;
  FormAreas _result;
  bool _hasCalculated = false;
};

}  // namespace zemlora
