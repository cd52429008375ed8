/*
 * Takes four typed sides of one plot and shows its area in square feet and local units.
 * Calculating passes the field texts through the session into _result, and showResults draws from
 * that stored value. A language change therefore redraws the old result in new words without
 * calculating again. The index order East, West, North, South ties together the _sides array, the
 * names and the Sides handed to the calculation.
 */
#include "ui/calculators/parallel_plot_area_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/location_units/global_area_unit_provider.h"
#include "ui/reports/report_screen.h"
#include "ui/kit/section_card.h"
#include "ui/calculators/calculate_report_bar.h"
#include "ui/shell/navigator.h"
#include "ui/kit/theme.h"
#include "ui/calculators/unit_result_widget.h"

namespace zemlora {

namespace {

// The case numbers are positions in _sides, so reordering that array means reordering these too.
// Any index other than 0, 1 or 2 gives South.
QString sideName(int side, Language language) {
  switch (side) {
    case 0: return AppText::east(language);
    case 1: return AppText::west(language);
    case 2: return AppText::north(language);
    default: return AppText::south(language);
  }
}

}  // namespace

ParallelPlotAreaScreen::ParallelPlotAreaScreen(Shell shell, QWidget* parent) : CalculatorFrame(shell, parent) {
  setObjectName(QStringLiteral("parallelPlotAreaScreen"));
  _sidesCard = new SectionCard;
  auto* compass = new QGridLayout;
  compass->setVerticalSpacing(10);
  // The loop runs in storage order, while the grid position is chosen by index, so the order on
  // screen differs from the order in the array.
  for (int s = 0; s < 4; ++s) {
    auto* box = new QWidget(_sidesCard);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    _sides[s].name = new QLabel(box);
    QFont font = _sides[s].name->font();
    font.setWeight(QFont::Bold);
    _sides[s].name->setFont(font);
    _sides[s].name->setAlignment(Qt::AlignCenter);
    _sides[s].field = new QLineEdit(box);
    _sides[s].field->setAlignment(Qt::AlignCenter);
    _sides[s].field->setObjectName(QStringLiteral("plotSideField"));
    connect(_sides[s].field, &QLineEdit::returnPressed, this, &ParallelPlotAreaScreen::calculate);
    column->addWidget(_sides[s].name, 0, Qt::AlignHCenter);
    column->addWidget(_sides[s].field, 0, Qt::AlignHCenter);
    // North on top, West and East on one row, South below.
    if (s == 2) compass->addWidget(box, 0, 0, 1, 3, Qt::AlignHCenter);
    if (s == 1) compass->addWidget(box, 1, 0, Qt::AlignLeft);
    if (s == 0) compass->addWidget(box, 1, 2, Qt::AlignRight);
    if (s == 3) compass->addWidget(box, 2, 0, 1, 3, Qt::AlignHCenter);
  }
  // The empty middle column takes the spare width, which pushes West and East to opposite edges.
  compass->setColumnStretch(1, 1);
  _sidesCard->body()->addLayout(compass);
  // Tab goes round the compass: North, West, East, South.
  setTabOrder(_sides[2].field, _sides[1].field);
  // Each call places its second field directly after its first, so the chain has to be built from
  // North onwards.
  setTabOrder(_sides[1].field, _sides[0].field);
  setTabOrder(_sides[0].field, _sides[3].field);
  setFirstField(_sides[2].field);
  addCard(_sidesCard);

  addResultSection();
  connect(actionBar(), &CalculateReportBar::calculateRequested, this, &ParallelPlotAreaScreen::calculate);
  connect(actionBar(), &CalculateReportBar::reportRequested, this, &ParallelPlotAreaScreen::makeReport);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &ParallelPlotAreaScreen::retranslate);
  // The hint names the length unit the sides are typed in.
  connect(&_shell.context.unitProvider(), &GlobalAreaUnitProvider::changed, this, &ParallelPlotAreaScreen::retranslate);
  connect(this, &CalculatorFrame::wideChanged, this, &ParallelPlotAreaScreen::applyWidth);
  // The signals report later changes only, so width and texts are set once by hand. This comes
  // last because retranslate also touches the result section created above.
  applyWidth();
  retranslate();
}

void ParallelPlotAreaScreen::applyWidth() {
  for (SideInput& side : _sides) side.field->setFixedWidth(isWide() ? 220 : 120);
}

// The braces fill Sides by position: East, West, North, South. Swapping two entries across the
// pairs would average the wrong sides.
ParallelPlotCalculation::Sides ParallelPlotAreaScreen::typedSides() const {
  return {_sides[0].field->text(), _sides[1].field->text(), _sides[2].field->text(), _sides[3].field->text()};
}

void ParallelPlotAreaScreen::calculate() {
  const std::optional<ParallelPlotCalculation::Result> result = session().calculate(typedSides(), language());
  if (!result) return;  // a missing or non-positive side: the last results stay
  _result = result;
  showResults();
}

// Does nothing until a calculation has succeeded, since the report needs the stored result.
void ParallelPlotAreaScreen::makeReport() {
  if (!_result) return;
  const ReportLines lines = session().report(typedSides(), *_result, language());
  _shell.navigator.push(new ReportScreen(_shell, lines.calculationLines, lines.totalArea, lines.rakba));
}

// Besides the labels this redraws the results, because their rows are translated text too. With
// the unit "ft", a side named East gets the accessible name "East (ft)".
void ParallelPlotAreaScreen::retranslate() {
  const Language language = this->language();
  setTitle(AppText::parallelPlotTitle(language));
  _sidesCard->setTitle(AppText::enterParallelSides(language));
  const QString unit = session().lengthUnit();
  for (int s = 0; s < 4; ++s) {
    _sides[s].name->setText(sideName(s, language));
    _sides[s].field->setPlaceholderText(unit);
    _sides[s].field->setAccessibleName(sideName(s, language) + QStringLiteral(" (") + unit + QLatin1Char(')'));
  }
  retranslateResultSection();
  showResults();
}

void ParallelPlotAreaScreen::showResults() {
  // Once calculated, the report stays available for as long as the screen is open.
  actionBar()->setHasResults(_result.has_value());
  // An area of zero hides both result cards, although the report button still counts the
  // calculation as done.
  const bool show = _result && _result->area > 0;
  QStringList rows = show ? ParallelPlotCalculation::resultRows(*_result, language()) : QStringList();
  // The last row is the total and is shown apart from the others: rows {a, b, total} become {a, b}
  // plus total. The empty check matters because takeLast needs at least one element.
  const QString total = rows.isEmpty() ? QString() : rows.takeLast();
  setResultRows(rows, QStringLiteral("straighten"), total);
  resultsCard()->setVisible(show);
  unitsCard()->setVisible(show);
  // One plot is both the only area and the total, so 1200 goes in as {1200} and 1200. An empty
  // list with 0 clears earlier values.
  unitResults()->setValues(show ? QList<double>{_result->area} : QList<double>{}, show ? _result->area : 0.0);
}

}  // namespace zemlora
