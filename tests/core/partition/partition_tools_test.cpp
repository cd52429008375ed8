/*
 * Checks the helpers behind the plot-splitting editor: step parsing, held-arrow repeats, distance
 * queries, piece area lists and delayed saving. The parsing, query and list tests compare plain
 * function results with fixed answers, while the repeater and autosave tests run the Qt event loop
 * and wait on real time. The autosave fixture keeps its storage in a temporary home and reads
 * project files back, so those tests judge what reached the disk, not what the objects hold in
 * memory.
 */
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include "core/calculators/local_unit_converter.h"
#include "core/partition/batwara_autosave.h"
#include "core/partition/distance_query.h"
#include "core/partition/interactive_batwara_canvas_state.h"
#include "core/partition/nudge_repeater.h"
#include "core/partition/nudge_step.h"
#include "core/partition/piece_area_list.h"
#include "temp_home.h"

using namespace zemlora;
using zemlora::test::runTask;
using zemlora::test::TempHome;

namespace {

TEST(NudgeStep, ATypedStepIsReadAsFeetAndAnythingElseIsHalfAFoot) {
  struct Case {
    const char* text;
    double step;
  };
  // "1e400" is beyond the range of a double and "NaN" is no usable length, so both fall back to
  // 0.5. A comma is not taken as a decimal point, surrounding spaces are ignored, and 0.001 shows
  // that a tiny positive step is kept.
  const Case cases[] = {{"", 0.5},     {"abc", 0.5}, {"0", 0.5},     {"-2", 0.5},   {" 1.25 ", 1.25},
                        {"3", 3},      {"1e400", 0.5}, {"NaN", 0.5}, {"1,5", 0.5}, {"0.001", 0.001}};
  for (const Case& c : cases) EXPECT_EQ(NudgeStep::parse(QString::fromUtf8(c.text)), c.step) << c.text;
}

TEST(NudgeStep, ArrowKeysMoveUpTowardLargerY) {
  EXPECT_EQ(NudgeStep::arrowKeyOffset(Qt::Key_Up, 2), QPointF(0, 2));
  EXPECT_EQ(NudgeStep::arrowKeyOffset(Qt::Key_Down, 2), QPointF(0, -2));
  EXPECT_EQ(NudgeStep::arrowKeyOffset(Qt::Key_Left, 2), QPointF(-2, 0));
  EXPECT_EQ(NudgeStep::arrowKeyOffset(Qt::Key_Right, 2), QPointF(2, 0));
  // A key that is not an arrow gives an empty result, which a caller can tell from a move by zero.
  EXPECT_FALSE(NudgeStep::arrowKeyOffset(Qt::Key_A, 2));
}

TEST(NudgeRepeater, AHeldArrowNudgesEveryTwoHundredMillisecondsWithTheStepOfTheMoment) {
  double step = 1;
  QList<QPointF> nudges;
  // The step is fetched through a callback at each repeat, so changing the captured variable
  // between two repeats changes the second one: direction (0, -1) gives (0, -1) at step 1 and (0,
  // -2.5) at step 2.5.
  NudgeRepeater repeater([&] { return step; }, [&](const QPointF& by) { nudges << by; });
  repeater.start({0, -1});
  EXPECT_TRUE(repeater.isRunning());
  EXPECT_TRUE(nudges.isEmpty());  // the first repeat comes 200 ms after the press
  ASSERT_TRUE(QTest::qWaitFor([&] { return nudges.size() == 1; }, 1000));
  step = 2.5;
  ASSERT_TRUE(QTest::qWaitFor([&] { return nudges.size() == 2; }, 1000));
  repeater.stop();
  ASSERT_EQ(nudges.size(), 2);
  EXPECT_EQ(nudges[0], QPointF(0, -1));
  EXPECT_EQ(nudges[1], QPointF(0, -2.5));
  // Longer than one 200 ms period, so a timer that survived stop() would add a third nudge here.
  QTest::qWait(300);
  EXPECT_EQ(nudges.size(), 2);
}

TEST(DistanceQuery, PairsAndListsOfNamedPoints) {
  const QList<PartitionPointNames::Named> names = {
      {"a", {0, 0}}, {"b", {3, 4}}, {"c", {3, 0}}, {"l", {0, 10}}, {"m", {1, 1}}, {"o", {2, 2}}, {"p", {6, 8}}};
  struct Case {
    const char* query;
    QStringList lines;
  };
  // A list of bare names pairs each name with the later ones in typed order, so four names give
  // six lines; p-o is the root of 4² + 6², or 7.21. Unknown names are skipped, and bare names
  // beside a dashed pair are ignored.
  const Case cases[] = {
      {"A-B", {"a-b = 5.00 ft"}},
      {"a.b", {"a-b = 5.00 ft"}},
      {"a to b", {"a-b = 5.00 ft"}},
      {" a - b ", {"a-b = 5.00 ft"}},
      {"a-b, a-c", {"a-b = 5.00 ft", "a-c = 3.00 ft"}},
      {"p,o,l,m", {"p-o = 7.21 ft", "p-l = 6.32 ft", "p-m = 8.60 ft", "o-l = 8.25 ft", "o-m = 1.41 ft", "l-m = 9.06 ft"}},
      {"a-b, c,d", {"a-b = 5.00 ft"}},
      {"a-b-c", {}},
      {"a-z", {}},
      {"a,z,b", {"a-b = 5.00 ft"}},
      {"a,a", {"a-a = 0.00 ft"}},
      {"", {}},
      {"   ", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DistanceQuery::evaluate(QString::fromUtf8(c.query), names), c.lines) << c.query;
}

class Units : public LocalUnitConverter {
public:
  int listedUnitCount() const override { return 2; }
  QString listedUnitName(int index) const override { return index == 0 ? "Bigha" : "Decimal"; }
  double toListedUnit(int index, double sqft) const override { return sqft / (index == 0 ? 27225 : 435.6); }
  QStringList splitUnitNames() const override { return {"Kattha", "Dhur"}; }
  // Whole Kattha first, then the rest in Dhur, which may be fractional: 27225 / 1361.25 is exactly
  // 20, leaving 0.
  QList<double> splitCounts(double sqft) const override {
    const double kattha = std::floor(sqft / 1361.25);
    return {kattha, (sqft - kattha * 1361.25) / 68.0625};
  }
};

TEST(PieceAreaList, EveryPieceInSquareFeetAndEveryChosenUnit) {
  Units units;
  const auto entries = PieceAreaList::build({27225, 0.005, 100}, &units);
  ASSERT_EQ(entries.size(), 3);
  EXPECT_EQ(entries[0].text, QStringLiteral("Plot A : 27225.00 sq.ft"));
  EXPECT_EQ(entries[0].unitTexts, (QStringList{"1.000 Bigha", "62.500 Decimal", "20 Kattha  0.000 Dhur"}));
  EXPECT_FALSE(entries[1].shown);  // too small to list, but keeps its letter
  EXPECT_EQ(entries[2].letter, QLatin1Char('C'));
  EXPECT_EQ(entries[2].text, QStringLiteral("Plot C : 100.00 sq.ft"));
  EXPECT_EQ(PieceAreaList::build({1}, nullptr)[0].unitTexts, QStringList());
  // Letters are counted on from 'A' without wrapping, so index 26 gives the character after 'Z'.
  EXPECT_EQ(PieceAreaList::letter(26), QLatin1Char('['));
  // Unlike the letters, the colours do wrap: the ninth piece gets palette index 0 again.
  QList<double> many(9, 10.0);
  EXPECT_EQ(PieceAreaList::build(many, nullptr)[8].paletteIndex, 0);
}

class Autosave : public ::testing::Test {
protected:
  std::shared_ptr<BatwaraProject> project() {
    return std::make_shared<BatwaraProject>(BatwaraProject::create(kSquare, 1'700'000'000'000));
  }
  std::optional<BatwaraProject> onDisk(const QString& id) {
    QFile file(storage.filePath(id));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return BatwaraProject::decode(file.readAll());
  }
  const geometry::Polygon kSquare = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  // Must stay declared before storage, whose path is built from it; storage is then also destroyed
  // first.
  TempHome home;
  BatwaraProjectStorage storage{home.file("batwara_projects")};
};

TEST_F(Autosave, EveryKindOfEditIsWrittenSevenHundredMillisecondsAfterTheLast) {
  InteractiveBatwaraCanvasState canvas(kSquare);
  auto p = project();
  BatwaraAutosave autosave(storage, p, &canvas);
  QSignalSpy saved(&autosave, &BatwaraAutosave::saved);
  canvas.addCutLine();
  canvas.toggleLockSelectedLine();
  EXPECT_TRUE(autosave.isPending());
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(saved.wait(10000));  // generous: a loaded machine can be slow to write
  // The delay starts at the last edit, slightly before this clock does, so the bound leaves 100 ms
  // of slack.
  EXPECT_GE(clock.elapsed(), 600);
  EXPECT_TRUE(saved[0][0].toBool());
  ASSERT_TRUE(onDisk(p->id));
  EXPECT_EQ(onDisk(p->id)->cutLines.size(), 2);
  EXPECT_TRUE(onDisk(p->id)->cutLines[1].locked);

  canvas.removeCutLine();
  autosave.setView(3.0, true);
  // wait() needs a new signal, so the first save cannot satisfy it. One write carries both the
  // removed line and the view.
  ASSERT_TRUE(saved.wait(10000));  // generous: a loaded machine can be slow to write
  EXPECT_EQ(onDisk(p->id)->cutLines.size(), 1);
  EXPECT_EQ(onDisk(p->id)->zoom, 3.0);
  EXPECT_TRUE(onDisk(p->id)->panEnabled);
}

TEST_F(Autosave, AChangeStillWaitingIsWrittenWhenTheEditorCloses) {
  auto p = project();
  {
    // Declared before autosave so that the canvas is still alive when autosave is destroyed with a
    // change waiting.
    InteractiveBatwaraCanvasState canvas(kSquare);
    BatwaraAutosave autosave(storage, p, &canvas);
    canvas.addCutLine();
    const auto outcome = runTask(autosave.flush());
    EXPECT_TRUE(outcome.ok);
    EXPECT_FALSE(autosave.isPending());
    EXPECT_EQ(onDisk(p->id)->cutLines.size(), 2);
    canvas.addCutLine();  // and the editor goes before the delay ends
  }
  // The write caused by closing the editor has to finish before the file is read.
  runTask(storage.flush());
  EXPECT_EQ(onDisk(p->id)->cutLines.size(), 3);

  // Nothing waiting: a flush writes nothing.
  auto untouched = project();
  // A different id means a different file, so the one written above cannot be mistaken for output
  // of this flush.
  untouched->id = QStringLiteral("5");
  InteractiveBatwaraCanvasState canvas(kSquare);
  BatwaraAutosave autosave(storage, untouched, &canvas);
  EXPECT_TRUE(runTask(autosave.flush()).ok);
  EXPECT_FALSE(onDisk(QStringLiteral("5")));
}

TEST_F(Autosave, AnExplicitSaveWritesTheLinesOnTheCanvasAtOnce) {
  InteractiveBatwaraCanvasState canvas(kSquare);
  auto p = project();
  BatwaraAutosave autosave(storage, p, &canvas);
  EXPECT_TRUE(runTask(autosave.saveNow()).ok);
  ASSERT_TRUE(onDisk(p->id));
  EXPECT_EQ(onDisk(p->id)->cutLines.size(), 1);  // the starting line, though no autosave ran
}

}  // namespace
