#pragma once

#include <QList>

#include "core/calculators/count_calculator.h"
#include "core/calculators/form_areas.h"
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
// results and the local-unit results. The calculator says what differs; the session computes and
// keeps the history.
class CountCalculatorScreen : public CalculatorFrame {
  Q_OBJECT
public:
  using Figures = CountCalculator::Figures;

  CountCalculatorScreen(Shell shell, const CountCalculator& calculator, QWidget* parent = nullptr);

  const CountCalculator& calculator() const { return _calculator; }
  int figureCount() const { return static_cast<int>(_cards.size()); }
  QLineEdit* countField() const { return _countField; }
  QPushButton* generateButton() const { return _generate; }
  QLineEdit* field(int figure, int index) const;
  const FormAreas& result() const { return _result; }

  void generate();
  void calculate();
  void makeReport();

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
  void labelCard(InputCard& card, int index);
  void retranslate();
  void showResults();

  const CountCalculator& _calculator;
  SectionCard* _configCard;
  QLineEdit* _countField;
  QPushButton* _generate;
  QWidget* _inputs;
  QList<InputCard> _cards;
  FormAreas _result;
  bool _hasCalculated = false;
};

}  // namespace zemlora
