/*
 * Runs the area calculators through their screens: count, figures, Calculate and Report, with the
 * expected texts for results, history and report written out. One parameterized test takes the
 * four count-based calculators through the same path, and the single tests cover limits, units,
 * focus, keyboard and the parallel plot screen. The helpers follow the order the screen needs:
 * openCount(), generate() to create the fields, fill(), pressCalculate(), then pressReport().
 * Results belong to the last press of Calculate, so text typed later does not change them.
 */
#include <gtest/gtest.h>

#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "ui/calculators/count_calculator_screen.h"
#include "ui/calculators/parallel_plot_area_screen.h"
#include "ui/reports/report_screen.h"
#include "ui/kit/section_card.h"
#include "screens_fixture.h"
#include "ui/calculators/calculate_report_bar.h"
#include "ui/calculators/unit_result_widget.h"
#include "ui/keypad/calculator_host.h"
#include "ui/keypad/desktop_calculator_panel.h"

namespace zemlora {
namespace {

using test::ScreensEnv;

// Returned after one round of events, with the screen on top of the navigator and the window
// shown, so that clicks and focus work.
CountCalculatorScreen* openCount(ScreensEnv& env, const CountCalculator& calculator) {
  auto* screen = new CountCalculatorScreen(env.shell(), calculator);
  env.navigator->push(screen);
  env.window.show();
  QApplication::processEvents();
  return screen;
}

void generate(CountCalculatorScreen* screen, const QString& count) {
  screen->countField()->setText(count);
  QTest::mouseClick(screen->generateButton(), Qt::LeftButton);
}

// figures[i][f] goes into field f of figure i. generate() must have created at least that many
// figures before, and an empty string leaves its field blank.
void fill(CountCalculatorScreen* screen, const QList<QStringList>& figures) {
  for (int i = 0; i < figures.size(); ++i)
    for (int f = 0; f < figures[i].size(); ++f) screen->field(i, f)->setText(figures[i][f]);
}

// The cast is not checked: `bar` has to be a CalculateReportBar.
void pressCalculate(QWidget* bar) {
  QTest::mouseClick(static_cast<CalculateReportBar*>(bar)->calculateButton(), Qt::LeftButton);
}

// Null if the press did not bring a report to the top, which is why callers assert the result
// before using it. A disabled button ignores click(), so its state is checked first.
ReportScreen* pressReport(ScreensEnv& env, CalculateReportBar* bar) {
  EXPECT_TRUE(bar->reportButton()->isEnabled());
  bar->reportButton()->click();
  return qobject_cast<ReportScreen*>(env.navigator->top());
}

// One calculator with its input and the exact texts expected in each place. The places are kept
// apart because their wording differs, above all for the square.
struct FormCase {
  const char* name;
  std::function<CountCalculatorScreen*(ScreensEnv&)> open;
  // The outer list has one entry per figure and its size is the count typed in; the inner list
  // follows the order of the fields.
  QList<QStringList> figures;
  QStringList results;  // on-screen rows and the total line
  QStringList historyInputs;
  QStringList historyResults;
  QStringList reportLines;
  QString reportTotal;
};

class FormCalculators : public ::testing::TestWithParam<FormCase> {};

TEST_P(FormCalculators, CalculateShowsResultsWritesHistoryAndReports) {
  // Follows one session from input to report: the later checks build on the calculation made at
  // the start.
  const FormCase& c = GetParam();
  ScreensEnv env;
  CountCalculatorScreen* screen = c.open(env);
  generate(screen, QString::number(c.figures.size()));
  ASSERT_EQ(screen->figureCount(), c.figures.size());
  fill(screen, c.figures);
  pressCalculate(screen->actionBar());

  EXPECT_EQ(screen->resultTexts(), c.results);
  EXPECT_FALSE(screen->resultsCard()->isHidden());
  EXPECT_FALSE(screen->unitsCard()->isHidden());
  // The local units: Bigha of the Patna table, one row per figure labelled "Square i".
  const UnitResultLines& units = screen->unitResults()->lines();
  ASSERT_EQ(units.units.size(), 1);
  EXPECT_EQ(units.units[0].heading, "Bigha");
  EXPECT_EQ(units.units[0].rows.size(), c.figures.size());
  EXPECT_TRUE(units.units[0].rows[0].startsWith("Square 1: "));

  const auto history = env.history();
  ASSERT_EQ(history.entries.size(), 1);
  EXPECT_EQ(history.entries[0].inputs, c.historyInputs);
  EXPECT_EQ(history.entries[0].results, c.historyResults);

  // Every press adds an entry, also when nothing changed.
  pressCalculate(screen->actionBar());
  EXPECT_EQ(env.history().entries.size(), 2);

  // Opened after the second press, which had the same figures, so the report shows the same total.
  ReportScreen* report = pressReport(env, screen->actionBar());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->calculationLines(), c.reportLines);
  EXPECT_EQ(report->totalArea(), c.reportTotal);
  // The report shows the one total in three places: as area, as rakba and in the line of text.
  EXPECT_EQ(report->rakba(), c.reportTotal);
  EXPECT_EQ(report->totalText(), "Total Area: " + c.reportTotal);
}

// A blank or negative side gives 0, so the square of -4 is 0.00 and not 16.00. Right triangle: 10
// * 6 / 2 = 30. Heron with 3, 4, 5: s = 6 and the root of 6 * 3 * 2 * 1 is 6; with 5, 5, 5: s =
// 7.5 and the root of 7.5 * 2.5 * 2.5 * 2.5 is 10.83; 1, 2, 3 is flat, s - c = 0, so 0. The
// square's history gives each area twice and writes "Side = 10", its report "Side=10".
INSTANTIATE_TEST_SUITE_P(
    Screens, FormCalculators,
    ::testing::Values(
        FormCase{"Rectangle", [](ScreensEnv& e) { return openCount(e, CountCalculator::rectangle()); },
                 {{"12", "10"}, {"", "5"}},
                 {"Rectangle 1: 120.00 sq.ft", "Rectangle 2: 0.00 sq.ft", "Total Area: 120.00 sq.ft"},
                 {"Rectangle 1: Length=12, Width=10", "Rectangle 2: Length=, Width=5"},
                 {"Rectangle 1: 120.00 sq.ft", "Rectangle 2: 0.00 sq.ft", "Total Area: 120.00 sq.ft"},
                 {"Rectangle 1: Length=12, Width=10", "Rectangle 2: Length=, Width=5"}, "120.00 sq.ft"},
        FormCase{"Square", [](ScreensEnv& e) { return openCount(e, CountCalculator::square()); },
                 {{"10"}, {"-4"}},
                 {"Square 1: 100.00 sq.ft", "Square 2: 0.00 sq.ft", "Total Area: 100.00 sq.ft"},
                 {"Square 1: Side = 10", "Square 2: Side = -4"},
                 {"Square 1: 100.00 sq.ft / 100.00 sq.ft", "Square 2: 0.00 sq.ft / 0.00 sq.ft",
                  "Total Area: 100.00 sq.ft"},
                 {"Square 1: Side=10", "Square 2: Side=-4"}, "100.00 sq.ft"},
        FormCase{"RightTriangle",
                 [](ScreensEnv& e) { return openCount(e, CountCalculator::rightTriangle()); },
                 {{"10", "6"}, {"4", ""}},
                 {"Triangle 1: 30.00 sq.ft", "Triangle 2: 0.00 sq.ft", "Total Area: 30.00 sq.ft"},
                 {"Triangle 1: Base=10, Height=6", "Triangle 2: Base=4, Height="},
                 {"Triangle 1: 30.00 sq.ft", "Triangle 2: 0.00 sq.ft", "Total Area: 30.00 sq.ft"},
                 {"Triangle 1: Base=10, Height=6", "Triangle 2: Base=4, Height="}, "30.00 sq.ft"},
        FormCase{"Heron", [](ScreensEnv& e) { return openCount(e, CountCalculator::heron()); },
                 {{"3", "4", "5"}, {"5", "5", "5"}, {"1", "2", "3"}},
                 {"Triangle 1: 6.00 sq.ft", "Triangle 2: 10.83 sq.ft", "Triangle 3: 0.00 sq.ft",
                  "Total Area: 16.83 sq.ft"},
                 {"Triangle 1: A=3, B=4, C=5", "Triangle 2: A=5, B=5, C=5", "Triangle 3: A=1, B=2, C=3"},
                 {"Triangle 1: 6.00 sq.ft", "Triangle 2: 10.83 sq.ft", "Triangle 3: 0.00 sq.ft",
                  "Total Area: 16.83 sq.ft"},
                 {"Triangle 1: A=3, B=4, C=5", "Triangle 2: A=5, B=5, C=5", "Triangle 3: A=1, B=2, C=3"},
                 "16.83 sq.ft"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(FormCalculatorScreen, CountAboveTwentyIsCutWithAMessageAndBadCountsDoNothing) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::rectangle());
  // Zero, a negative number, a fraction, text and nothing at all: none creates figures, and none
  // brings up a message.
  for (const char* bad : {"0", "-2", "2.5", "abc", ""}) {
    generate(screen, bad);
    EXPECT_EQ(screen->figureCount(), 0) << bad;
  }
  EXPECT_TRUE(env.overlays->entries().isEmpty());
  generate(screen, "25");
  EXPECT_EQ(screen->figureCount(), 20);
  // The field keeps what was typed although 20 figures were made.
  EXPECT_EQ(screen->countField()->text(), "25");
  ASSERT_EQ(env.overlays->entries().size(), 1);
  EXPECT_EQ(env.overlays->entries()[0]->kind(), OverlayEntry::Kind::SnackBar);
  const QList<QLabel*> labels = env.overlays->entries()[0]->findChildren<QLabel*>();
  ASSERT_FALSE(labels.isEmpty());
  EXPECT_EQ(labels[0]->text(), "Maximum 20 rectangles are allowed");
}

TEST(FormCalculatorScreen, LengthUnitConvertsBeforeMultiplying) {
  // The preference is set through the callback, so the provider finds it when the environment
  // starts.
  ScreensEnv env([](platform::PreferenceStore& p) { p.setString("selected_measuring_unit", "gaj"); });
  // If the preference were not picked up, the total below would be wrong for a reason that has
  // nothing to do with the calculation.
  ASSERT_EQ(env.provider().selectedMeasuringUnit()->key, "gaj");
  auto* screen = openCount(env, CountCalculator::rectangle());
  generate(screen, "1");
  fill(screen, {{"12", "10"}});
  pressCalculate(screen->actionBar());
  // One gaj is 3 ft, so 36 * 30 = 1080. Converting the product once instead would give 360.
  EXPECT_EQ(screen->resultTexts().last(), "Total Area: 1080.00 sq.ft");
}

TEST(FormCalculatorScreen, EnterInTheCountFieldGenerates) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::square());
  screen->countField()->setText("3");
  QTest::keyClick(screen->countField(), Qt::Key_Return);
  EXPECT_EQ(screen->figureCount(), 3);
  // Before calculating neither result card shows on the square screen.
  EXPECT_TRUE(screen->resultsCard()->isHidden());
  EXPECT_TRUE(screen->unitsCard()->isHidden());
  // Fields alone are not a result: the report becomes available through Calculate.
  EXPECT_FALSE(screen->actionBar()->hasResults());
}

TEST(FormCalculatorScreen, TriangleReportFollowsCalculationAndGenerateHidesIt) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::rightTriangle());
  pressCalculate(screen->actionBar());  // nothing generated yet
  // The triangle counts a calculation without figures as a result: the report opens with no lines
  // and a total of 0, although both cards stay hidden. The rectangle test below expects the
  // opposite for the report and for the units card.
  EXPECT_TRUE(screen->actionBar()->hasResults());
  EXPECT_TRUE(screen->resultsCard()->isHidden());
  EXPECT_TRUE(screen->unitsCard()->isHidden());
  EXPECT_EQ(env.history().entries[0].results, QStringList{"Total Area: 0.00 sq.ft"});
  ReportScreen* report = pressReport(env, screen->actionBar());
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->calculationLines().isEmpty());
  EXPECT_EQ(report->totalArea(), "0.00 sq.ft");
  // Back to the calculator, as the next step works on its fields.
  env.navigator->pop();
  generate(screen, "2");
  // New fields make the old result obsolete, so the report is withdrawn until the next
  // calculation.
  EXPECT_FALSE(screen->actionBar()->hasResults());
}

TEST(FormCalculatorScreen, RectangleShowsLocalUnitsBeforeAnyCalculation) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::rectangle());
  pressCalculate(screen->actionBar());
  // Here the local units appear with a total of zero, while the results card waits for a first
  // rectangle.
  EXPECT_FALSE(screen->unitsCard()->isHidden());
  EXPECT_TRUE(screen->resultsCard()->isHidden());
  EXPECT_FALSE(screen->actionBar()->hasResults());  // no rectangle, no report
  EXPECT_EQ(screen->unitResults()->lines().units[0].totalLine, "Total Area: 0.000 Bigha");
  // The press is still recorded, as an entry without input lines.
  EXPECT_TRUE(env.history().entries[0].inputs.isEmpty());
}

TEST(FormCalculatorScreen, ReportCarriesEditedTextsWithTheLastTotal) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::rectangle());
  generate(screen, "1");
  fill(screen, {{"12", "10"}});
  pressCalculate(screen->actionBar());
  // Changed after the calculation and not calculated again. The report reads the field as it is
  // now, but takes the total from the last press, so 99 x 10 stands above 120.00.
  screen->field(0, 0)->setText("99");
  ReportScreen* report = pressReport(env, screen->actionBar());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->calculationLines(), QStringList{"Rectangle 1: Length=99, Width=10"});
  EXPECT_EQ(report->totalArea(), "120.00 sq.ft");
}

TEST(FormCalculatorScreen, TypedTextAndFocusSurviveAProviderChangeAndTheLanguageSwitch) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::rectangle());
  // A widget gets the keyboard focus only in an active window, and this test depends on the focus.
  env.window.activateWindow();
  generate(screen, "2");
  fill(screen, {{"12", "10"}, {"7", ""}});
  pressCalculate(screen->actionBar());
  // Kept as a pointer, so that the comparisons below show whether the screen still uses the same
  // widget. A rebuilt field would lose the cursor and the focus even if its text were copied.
  QLineEdit* field = screen->field(1, 1);
  field->setFocus();
  // Typed after Calculate. With it the total would be 120 + 7 * 4 = 148, yet 120.00 is expected to
  // the end, because neither a unit nor a language change calculates again with the new text.
  field->setText("4");
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return field->hasFocus(); }));

  // Select Kattha as well: the local results follow at once.
  AreaUnitPtr kattha = env.provider().getAreaUnitByKey(QString("kattha"));
  ASSERT_TRUE(env.provider().setUnitSelection(kattha, true));
  // Bigha was selected from the start, so Kattha makes two.
  EXPECT_EQ(screen->unitResults()->lines().units.size(), 2);
  EXPECT_EQ(screen->field(1, 1), field);
  EXPECT_EQ(field->text(), "4");
  EXPECT_TRUE(field->hasFocus());

  // Texts are translated in place: the placeholder and the existing results change, the fields
  // stay.
  env.context->language().toggleLanguage();
  EXPECT_EQ(screen->field(1, 1), field);
  EXPECT_EQ(field->text(), "4");
  EXPECT_TRUE(field->hasFocus());
  EXPECT_EQ(field->placeholderText(), "चौड़ाई");
  EXPECT_EQ(screen->resultTexts().first(), "आयत 1: 120.00 वर्ग फुट");
  // The row above names its unit in Hindi, while the total keeps "sq.ft" in both languages.
  EXPECT_EQ(screen->resultTexts().last(), "कुल क्षेत्रफल: 120.00 sq.ft");
}

// A window wide enough to dock the keypad, active so keys reach the focused widget.
void activate(ScreensEnv& env) {
  env.window.resize(1280, 720);
  env.window.show();
  env.window.activateWindow();
  // Key events reach the focused widget only once the window is active. A failure here leaves the
  // helper, and the calling test goes on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&env.window));
}

TEST(FormCalculatorScreen, WorksFromTheKeyboardInTheOrderOfTheScreen) {
  ScreensEnv env;
  activate(env);
  auto* screen = openCount(env, CountCalculator::rectangle());
  // The docked keypad is part of the Tab order checked below, so its presence comes first.
  ASSERT_TRUE(screen->calculatorHost()->isDocked());
  // The focus is set after the screen has been pushed, within half a second.
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return QApplication::focusWidget() == screen->countField(); }, 500));
  // One more round of events, in which a keypad that takes the focus would show itself.
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), screen->countField());  // the docked keypad leaves it there

  QTest::keyClicks(screen->countField(), "2");
  QTest::keyClick(screen->countField(), Qt::Key_Return);
  ASSERT_EQ(screen->figureCount(), 2);

  // Tab walks the screen top to bottom: the new fields, then the calculate row, the keypad last.
  QWidgetList walked;
  QWidget* panel = screen->calculatorHost()->panel();
  // Stops as soon as the focus is inside the keypad. The limit of 12 ends the loop if the keypad
  // is not reached, and the check of the last widget then fails.
  for (int i = 0; i < 12 && !(panel && panel->isAncestorOf(QApplication::focusWidget())); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    walked << QApplication::focusWidget();
  }
  // The walk starts in the count field, so that field is not in the list. Further stops between
  // Calculate and the keypad are allowed, since just the beginning of the walk is compared.
  const QWidgetList expected{screen->generateButton(), screen->field(0, 0), screen->field(0, 1), screen->field(1, 0),
                             screen->field(1, 1), screen->actionBar()->calculateButton()};
  // Asserted first, so a walk that ended early is reported by its length.
  ASSERT_GE(walked.size(), expected.size());
  EXPECT_EQ(walked.mid(0, expected.size()), expected);
  EXPECT_TRUE(panel->isAncestorOf(walked.last()) || panel == walked.last());

  // Enter in any figure field calculates.
  screen->field(0, 0)->setFocus();
  QTest::keyClicks(screen->field(0, 0), "12");
  QTest::keyClick(screen->field(0, 0), Qt::Key_Tab);
  QTest::keyClicks(screen->field(0, 1), "10");
  // Key_Enter is the Enter key of the number pad; the count field above was confirmed with
  // Key_Return, the main one.
  QTest::keyClick(screen->field(0, 1), Qt::Key_Enter);
  // One entry, so confirming the count and moving with Tab did not calculate. The second rectangle
  // is still blank and adds 0 to the total.
  ASSERT_EQ(env.history().entries.size(), 1);
  EXPECT_EQ(screen->resultTexts().last(), "Total Area: 120.00 sq.ft");

  // Escape goes back to the screen below.
  QTest::keyClick(screen->field(0, 1), Qt::Key_Escape);
  // The calculator was on top of one other screen, which remains.
  EXPECT_EQ(env.navigator->count(), 1);
}

TEST(ParallelPlotScreen, StartsInNorthAndAltLeftGoesBackButNotFromASheet) {
  ScreensEnv env;
  activate(env);
  auto* screen = new ParallelPlotAreaScreen(env.shell());
  env.navigator->push(screen);
  QApplication::processEvents();
  // Whatever has the focus after opening is expected to be the North field, which its accessible
  // name confirms.
  QWidget* north = QApplication::focusWidget();
  ASSERT_NE(north, nullptr);
  EXPECT_EQ(north->accessibleName(), "North (ft)");

  // A sheet over the screen keeps Escape and Alt+Left to itself.
  auto* sheetButton = new QPushButton("in the sheet");
  QPointer<OverlayEntry> sheet = env.overlays->showBottomSheet(sheetButton, false);
  // Both keys would leave the screen if they reached it. The count of 2 means that they stopped at
  // the sheet.
  QTest::keyClick(sheetButton, Qt::Key_Left, Qt::AltModifier);
  QTest::keyClick(sheetButton, Qt::Key_Escape);
  EXPECT_EQ(env.navigator->count(), 2);
  // Closed through the entry, and its events processed, so that the sheet is out of the way before
  // Alt+Left is tried again.
  sheet->close();
  QApplication::processEvents();

  // The focus was in the sheet, and the shortcut has to start from a widget of the screen.
  north->setFocus();
  QTest::keyClick(north, Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(env.navigator->count(), 1);
}

TEST(FormCalculatorScreen, FieldsCarryAccessibleNames) {
  ScreensEnv env;
  auto* screen = openCount(env, CountCalculator::heron());
  generate(screen, "1");
  EXPECT_EQ(screen->countField()->accessibleName(), "How many triangles?");
  // A field is named with its figure as well, because "Side A" alone occurs once in each triangle.
  EXPECT_EQ(screen->field(0, 0)->accessibleName(), "Triangle 1 sides: Side A");
  EXPECT_EQ(screen->actionBar()->calculateButton()->accessibleName(), "Calculate Area");
}

TEST(FormCalculatorScreen, LengthsInAnotherUnitNameItInFieldsHistoryAndReport) {
  struct Case {
    // A pointer, so the calculators themselves are not copied into the table.
    const CountCalculator* calculator;
    QStringList figure;
    // The hint of the last field of the figure, with the unit behind it.
    QString hint;
    QString line;  // the history's input line (the report's differs only on the square)
    QString total;
  };
  // In feet the lengths are three times the figures: 30 * 30 = 900 for the rectangle and the
  // square, 30 * 18 / 2 = 270 for the right triangle, and sides of 9, 12 and 15 give 9 * 12 / 2 =
  // 54 by Heron.
  const Case cases[] = {
      {&CountCalculator::rectangle(), {"10", "10"}, "Width, Gaj", "Rectangle 1: Length=10 Gaj, Width=10 Gaj",
       "Total Area: 900.00 sq.ft"},
      {&CountCalculator::square(), {"10"}, "Side length, Gaj", "Square 1: Side = 10 Gaj", "Total Area: 900.00 sq.ft"},
      {&CountCalculator::rightTriangle(), {"10", "6"}, "Height, Gaj", "Triangle 1: Base=10 Gaj, Height=6 Gaj",
       "Total Area: 270.00 sq.ft"},
      {&CountCalculator::heron(), {"3", "4", "5"}, "Side C, Gaj", "Triangle 1: A=3 Gaj, B=4 Gaj, C=5 Gaj",
       "Total Area: 54.00 sq.ft"},
  };
  for (const Case& c : cases) {
    ScreensEnv env([](platform::PreferenceStore& p) { p.setString("selected_measuring_unit", "gaj"); });
    CountCalculatorScreen* screen = openCount(env, *c.calculator);
    generate(screen, "1");
    fill(screen, {c.figure});
    const int last = static_cast<int>(c.figure.size()) - 1;
    EXPECT_EQ(screen->field(0, last)->placeholderText(), c.hint);
    // The accessible name begins with the figure, so its end is compared.
    EXPECT_TRUE(screen->field(0, last)->accessibleName().endsWith(c.hint)) << c.hint.toStdString();
    pressCalculate(screen->actionBar());
    EXPECT_EQ(screen->resultTexts().last(), c.total);
    EXPECT_EQ(env.history().entries[0].inputs, QStringList{c.line});
    ReportScreen* report = pressReport(env, screen->actionBar());
    ASSERT_NE(report, nullptr);
    // The replacement turns the square's "Side = 10 Gaj" into the report's form. The other lines
    // contain no " = " and stay as they are.
    EXPECT_EQ(report->calculationLines(), QStringList{QString(c.line).replace(" = ", "=")});
    env.navigator->pop();

    // Back to feet: the fields say so at once and keep what was typed.
    ASSERT_TRUE(env.provider().setMeasuringUnit(*env.provider().getMeasuringUnitByKey(QString("ft"))));
    // Feet are the unit that goes without a name, so "Width, Gaj" becomes plain "Width".
    EXPECT_EQ(screen->field(0, last)->placeholderText(), QString(c.hint).remove(", Gaj"));
    EXPECT_EQ(screen->field(0, last)->text(), c.figure.last());
  }
}

TEST(FormCalculatorScreen, AnInfiniteAreaShowsNoSplitLine) {
  ScreensEnv env;
  GlobalAreaUnitProvider& units = env.provider();
  // A split line divides one area over several units, here whole Bigha first and the rest in
  // Kattha, so both are selected and both take part in the split.
  ASSERT_TRUE(units.setUnitSelection(units.getAreaUnitByKey(QString("kattha")), true));
  ASSERT_TRUE(units.setSplitMode(true));
  ASSERT_TRUE(units.setUnitSplit(*units.getAreaUnitByKey(QString("bigha")), true));
  ASSERT_TRUE(units.setUnitSplit(*units.getAreaUnitByKey(QString("kattha")), true));
  auto* screen = openCount(env, CountCalculator::rectangle());
  generate(screen, "1");
  // The sides are finite, but their product of 1e400 is beyond the range of a double and becomes
  // infinity. Such an area cannot be divided into whole units and a rest.
  fill(screen, {{"1e200", "1e200"}});
  pressCalculate(screen->actionBar());
  EXPECT_EQ(screen->resultTexts().last(), "Total Area: Infinity sq.ft");
  EXPECT_FALSE(screen->unitResults()->lines().hasSplit());
  // The label has to be gone as well, not just the text behind it.
  EXPECT_TRUE(screen->unitResults()->findChildren<QLabel*>("splitLine").isEmpty());

  fill(screen, {{"165", "165"}});  // 27225 sq.ft: one Bigha
  pressCalculate(screen->actionBar());
  // A finite area brings the line back, which shows that the split settings were still in force.
  // With exactly one Bigha nothing is left for Kattha.
  EXPECT_EQ(screen->unitResults()->lines().splitLine, "1 Bigha  0.000 Kattha");
}

TEST(ParallelPlotScreen, AveragesAreaHistoryAndReport) {
  ScreensEnv env;
  auto* screen = env.open<ParallelPlotAreaScreen>();
  // Opposite sides are averaged: (50 + 48) / 2 = 49 for the length and (30 + 32) / 2 = 31 for the
  // breadth, and 49 * 31 = 1519.
  screen->eastField()->setText("50");
  screen->westField()->setText("48");
  screen->northField()->setText("30");
  screen->southField()->setText("32");
  QTest::keyClick(screen->southField(), Qt::Key_Return);  // Enter calculates
  EXPECT_EQ(screen->resultTexts(), (QStringList{"Average Length: 49.00 ft", "Average Breadth: 31.00 ft",
                                                "Total Area: 1519.00 sq.ft"}));
  // The plot is a single figure, so the unit has one row.
  EXPECT_EQ(screen->unitResults()->lines().units[0].rows.size(), 1);
  const auto history = env.history();
  ASSERT_EQ(history.entries.size(), 1);
  EXPECT_EQ(history.entries[0].inputs, (QStringList{"East: 50", "West: 48", "North: 30", "South: 32"}));

  // A missing side changes nothing and saves nothing.
  screen->westField()->setText("");
  // With West blank there is no average, so the press is ignored and the earlier result stays,
  // unlike the count calculators, where a blank side counts as 0.
  pressCalculate(screen->actionBar());
  EXPECT_EQ(env.history().entries.size(), 1);
  EXPECT_EQ(screen->resultTexts().last(), "Total Area: 1519.00 sq.ft");

  // Filled in again because the report prints the four sides. It opens without another
  // calculation, from the result still held.
  screen->westField()->setText("48");
  ReportScreen* report = pressReport(env, screen->actionBar());
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->calculationLines(),
            (QStringList{"East = 50 ft", "West = 48 ft", "North = 30 ft", "South = 32 ft", "Average Length = 49.00 ft",
                         "Average Breadth = 31.00 ft"}));
  EXPECT_EQ(report->totalArea(), "1519.00 sq.ft");
}

TEST(ParallelPlotScreen, SidesNameTheSelectedLengthUnit) {
  ScreensEnv env([](platform::PreferenceStore& p) { p.setString("selected_measuring_unit", "gaj"); });
  auto* screen = env.open<ParallelPlotAreaScreen>();
  // The placeholder is just the unit here.
  EXPECT_EQ(screen->eastField()->placeholderText(), "Gaj");
  for (QLineEdit* f : {screen->eastField(), screen->westField(), screen->northField(), screen->southField()})
    f->setText("10");
  pressCalculate(screen->actionBar());
  // 10 gaj are 30 ft, so 30 * 30 = 900.
  EXPECT_EQ(screen->resultTexts().last(), "Total Area: 900.00 sq.ft");
  ReportScreen* report = pressReport(env, screen->actionBar());
  ASSERT_NE(report, nullptr);
  // The report repeats a side in the unit it was typed in, while the averages are given in feet,
  // already converted.
  EXPECT_EQ(report->calculationLines().first(), "East = 10 Gaj");
  EXPECT_EQ(report->calculationLines().last(), "Average Breadth = 30.00 ft");
}

}  // namespace
}  // namespace zemlora
