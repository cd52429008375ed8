/*
 * Runs whichever calculator it is given, taking titles, field hints, headings and result rows from
 * that object. The typed count makes that many input cards; calculate passes the texts of all
 * cards to the session and stores the answer in _result, and showResults rebuilds the rows, the
 * cards' visibility and the report button from _result and _hasCalculated. Generating new cards
 * resets both. A change of language or length unit relabels the existing fields, and a change
 * between wide and narrow moves them within their grids, so typed text survives either.
 */
#include "ui/calculators/count_calculator_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/calculators/calculation_text.h"
#include "core/calculators/form_count.h"
#include "core/calculators/calculation_session.h"
#include "ui/reports/report_screen.h"
#include "ui/kit/section_card.h"
#include "ui/calculators/calculate_report_bar.h"
#include "ui/shell/navigator.h"
#include "ui/kit/theme.h"
#include "ui/calculators/unit_result_widget.h"

namespace zemlora {

namespace {

QString rowIcon(CountCalculator::Shape shape) {
  const bool triangle = shape == CountCalculator::Shape::RightTriangle || shape == CountCalculator::Shape::Heron;
  return triangle ? QStringLiteral("change_history") : QStringLiteral("crop_square");
}

QString objectNameOf(CountCalculator::Shape shape) {
  switch (shape) {
    case CountCalculator::Shape::Rectangle: return QStringLiteral("rectangleAreaScreen");
    case CountCalculator::Shape::Square: return QStringLiteral("squareAreaScreen");
    case CountCalculator::Shape::RightTriangle: return QStringLiteral("rightAngleTriangleScreen");
    case CountCalculator::Shape::Heron: return QStringLiteral("heronsTriangleScreen");
  }
  return {};
}

}  // namespace

CountCalculatorScreen::CountCalculatorScreen(Shell shell, const CountCalculator& calculator, QWidget* parent)
    : CalculatorFrame(shell, parent), _calculator(calculator) {
  setObjectName(objectNameOf(_calculator.shape()));
  _configCard = new SectionCard;
  auto* countRow = new QHBoxLayout;
  _countField = new QLineEdit(_configCard);
  _countField->setObjectName(QStringLiteral("countField"));
  _generate = new QPushButton(_configCard);
  _generate->setObjectName(QStringLiteral("generateButton"));
  _generate->setCursor(Qt::PointingHandCursor);
  _generate->setAutoDefault(false);
  countRow->addWidget(_countField, 1);
  countRow->addWidget(_generate);
  _configCard->body()->addLayout(countRow);
  connect(_countField, &QLineEdit::returnPressed, this, &CountCalculatorScreen::generate);
  setFirstField(_countField);
  connect(_generate, &QPushButton::clicked, this, &CountCalculatorScreen::generate);
  addCard(_configCard);

  _inputs = new QWidget;
  auto* inputsColumn = new QVBoxLayout(_inputs);
  inputsColumn->setContentsMargins(0, 0, 0, 0);
  inputsColumn->setSpacing(10);
  // While hidden, the empty widget takes neither height nor spacing in the column of cards.
  _inputs->hide();
  addCard(_inputs);

  addResultSection();
  connect(actionBar(), &CalculateReportBar::calculateRequested, this, &CountCalculatorScreen::calculate);
  connect(actionBar(), &CalculateReportBar::reportRequested, this, &CountCalculatorScreen::makeReport);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &CountCalculatorScreen::retranslate);
  // The fields name the length unit they are typed in.
  connect(&_shell.context.unitProvider(), &GlobalAreaUnitProvider::changed, this, [this] {
    for (int i = 0; i < _cards.size(); ++i) labelCard(_cards[i], i);
  });
  connect(this, &CalculatorFrame::wideChanged, this, [this] {
    for (InputCard& card : _cards) arrange(card);
  });
  // Has to follow addResultSection, because it labels the action bar and the cards made there.
  retranslate();
  showResults();
}

QLineEdit* CountCalculatorScreen::field(int figure, int index) const {
  // value() returns a default for an index out of range: an empty card first, then a null pointer.
  // A wrong figure or index therefore gives null, which the caller must expect.
  return _cards.value(figure).fields.value(index);
}

// One list per card and one text per field, in the order they were created. Nothing is parsed
// here, and empty fields are passed on as empty strings.
CountCalculatorScreen::Figures CountCalculatorScreen::typedFigures() const {
  Figures figures;
  for (const InputCard& card : _cards) {
    QStringList texts;
    for (QLineEdit* field : card.fields) texts.append(field->text());
    figures.append(texts);
  }
  return figures;
}

void CountCalculatorScreen::generate() {
  const FormCount::Reading reading = FormCount::read(_countField->text());
  // A count of zero or less changes nothing: the present cards, their text and the results stay.
  if (reading.count <= 0) return;
  // The notice does not stop the work; cards are still made for reading.count.
  if (reading.capped) showCapMessage(_calculator.capMessage(language()));
  // Heading and fields are children of the card and go with it, so the list holds dangling
  // pointers until it is cleared on the next line. Deleting at once works because the signals
  // connected to generate come from the count row, not from a field that is being deleted here.
  for (InputCard& card : _cards) delete card.card;
  _cards.clear();
  for (int i = 0; i < reading.count; ++i) addInputCard(i);
  _inputs->setVisible(!_cards.isEmpty());
  // New fields join the Tab order where they stand: after "Generate", before the calculate row
  // (and before a docked keypad made earlier).
  QWidget* previous = _generate;
  for (InputCard& card : _cards)
    for (QLineEdit* field : card.fields) {
      // Each call links one pair, so the chain must be built in order: two cards with two fields
      // each take four calls, from the generate button to the last field of the second card.
      setTabOrder(previous, field);
      previous = field;
    }
  // The former answer belonged to the deleted fields, so it must not stay on screen or feed a
  // report.
  _result = FormAreas();
  _hasCalculated = false;
  showResults();
}

void CountCalculatorScreen::addInputCard(int index) {
  InputCard card;
  card.card = new SectionCard(QString(), _inputs);
  card.card->setObjectName(QStringLiteral("inputCard"));
  card.grid = new QGridLayout;
  card.grid->setHorizontalSpacing(8);
  card.grid->setVerticalSpacing(8);
  card.card->body()->addLayout(card.grid);
  card.heading = new QLabel(card.card);
  QFont font = card.heading->font();
  font.setWeight(QFont::DemiBold);
  card.heading->setFont(font);
  card.heading->setWordWrap(true);
  for (int f = 0; f < _calculator.fieldCount(); ++f) {
    auto* edit = new QLineEdit(card.card);
    edit->setObjectName(QStringLiteral("figureField"));
    connect(edit, &QLineEdit::returnPressed, this, &CountCalculatorScreen::calculate);
    card.fields.append(edit);
  }
  _inputs->layout()->addWidget(card.card);
  _cards.append(card);
  // arrange puts the heading and fields into the grid; before it they are children of the card
  // without a place in a layout.
  arrange(_cards.last());
  labelCard(_cards.last(), index);
}

void CountCalculatorScreen::labelCard(InputCard& card, int index) {
  const Language language = this->language();
  // The hints depend on both the language and the session's length unit, which is why a change of
  // either comes through here. A field without a hint gets an empty text through value().
  const QStringList hints = _calculator.fieldHints(language, session().lengthUnit());
  card.heading->setText(_calculator.cardHeading(language, index));
  card.heading->setAccessibleName(card.heading->text());
  for (int f = 0; f < card.fields.size(); ++f) {
    card.fields[f]->setPlaceholderText(hints.value(f));
    // The same hints recur on each card, so the heading goes in front to tell the fields apart for
    // a screen reader.
    card.fields[f]->setAccessibleName(card.heading->text() + QLatin1Char(' ') + hints.value(f));
  }
}

void CountCalculatorScreen::arrange(InputCard& card) {
  // Moving the same fields between cells keeps their text and focus.
  QGridLayout* grid = card.grid;
  grid->removeWidget(card.heading);
  for (QLineEdit* field : card.fields) grid->removeWidget(field);
  // A grid keeps its column stretches after the widgets have left. The wide form uses one column
  // more than there are fields, so 0 to n are all reset; otherwise old stretches would distort the
  // narrow forms.
  for (int c = 0; c <= card.fields.size(); ++c) grid->setColumnStretch(c, 0);
  const int n = static_cast<int>(card.fields.size());
  if (isWide() && !_calculator.headingAboveAlways()) {
    grid->addWidget(card.heading, 0, 0);
    // The heading gets 2n parts against 5 for each field, which is 2/7 of the stretch for any n:
    // three fields give 6 : 5 : 5 : 5.
    grid->setColumnStretch(0, 2 * n);
    for (int f = 0; f < n; ++f) {
      grid->addWidget(card.fields[f], 0, f + 1);
      grid->setColumnStretch(f + 1, 5);
    }
  } else if (_calculator.narrowArrangement() == CountCalculator::NarrowArrangement::FieldsInColumn &&
             !_calculator.headingAboveAlways()) {
    // One column: the heading in row 0 and field f in row f + 1.
    grid->addWidget(card.heading, 0, 0);
    for (int f = 0; f < n; ++f) grid->addWidget(card.fields[f], f + 1, 0);
    grid->setColumnStretch(0, 1);
  } else {
    // The heading spans all n columns, with the fields below it in equal widths. This form also
    // serves wide windows when the calculator wants its heading above in any case.
    grid->addWidget(card.heading, 0, 0, 1, n);
    for (int f = 0; f < n; ++f) {
      grid->addWidget(card.fields[f], 1, f);
      grid->setColumnStretch(f, 1);
    }
  }
}

void CountCalculatorScreen::calculate() {
  _result = session().calculate(_calculator, typedFigures(), language());
  // Set even when no areas come back; for a calculator whose report follows the calculation, that
  // alone brings up the report button.
  _hasCalculated = true;
  showResults();
}

void CountCalculatorScreen::makeReport() {
  const ReportLines lines = session().report(_calculator, typedFigures(), _result.total, language());
  _shell.navigator.push(new ReportScreen(_shell, lines.calculationLines, lines.totalArea, lines.rakba));
}

void CountCalculatorScreen::retranslate() {
  const Language language = this->language();
  setTitle(_calculator.title(language));
  _configCard->setTitle(_calculator.configTitle(language));
  _countField->setPlaceholderText(_calculator.countLabel(language));
  _countField->setAccessibleName(_calculator.countLabel(language));
  _generate->setText(AppText::generate(language));
  _generate->setAccessibleName(AppText::generate(language));
  for (int i = 0; i < _cards.size(); ++i) labelCard(_cards[i], i);
  retranslateResultSection();
  // Result rows are finished texts in one language, so they are made again from _result without a
  // new calculation.
  showResults();
}

void CountCalculatorScreen::showResults() {
  const Language language = this->language();
  const bool hasAreas = !_result.areas.isEmpty();
  actionBar()->setHasResults(_calculator.reportFollowsCalculated() ? _hasCalculated : hasAreas);
  // Without areas, the empty list and empty total remove the old rows and the total box.
  setResultRows(hasAreas ? _calculator.resultRows(_result, language) : QStringList(), rowIcon(_calculator.shape()),
                hasAreas ? CalculationText::totalLine(_result.total, language) : QString());
  resultsCard()->setVisible(hasAreas);
  unitsCard()->setVisible(_calculator.unitsCardAlways() || hasAreas);
  // Values are passed on even when empty, because a units card that is always shown would
  // otherwise keep the previous ones.
  unitResults()->setValues(_result.areas, _result.total);
}

}  // namespace zemlora
