/*
 * Drives the screen that turns side and diagonal lengths into a plot, checking corner count,
 * keyboard path, refused lengths and corner lists. Changing the count rebuilds the side fields and
 * diagonals; calculating fills a result card, whose button opens the partition editor on the same
 * polygon. After a typed count the tests wait, because the rebuild may come later through the
 * event loop, while the minus button acts at once.
 */
#include <cmath>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "screens_fixture.h"
#include "ui/angle_finder/angle_finder_screen.h"
#include "ui/angle_finder/geometry_result_card.h"
#include "core/partition/batwara_project.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/partition/interactive_batwara_canvas.h"
#include "ui/kit/not_built_screen.h"
#include "ui/kit/section_card.h"

namespace zemlora {
namespace {

using test::ScreensEnv;

// Searches the labels inside each snack bar and skips empty ones, so the content need not itself
// be a label. Gives an empty string when nothing is shown.
QString snackText(ScreensEnv& env) {
  for (OverlayEntry* entry : env.overlays->entries())
    if (entry->kind() == OverlayEntry::Kind::SnackBar)
      for (QLabel* label : entry->findChildren<QLabel*>())
        if (!label->text().isEmpty()) return label->text();
  return {};
}

TEST(AngleFinderScreenView, OpensWithFourSidesAndTheFanDiagonal) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  EXPECT_EQ(screen->sideLabels(), (QStringList{"Side AB", "Side BC", "Side CD", "Side DA"}));
  ASSERT_EQ(screen->diagonalCount(), 1);
  EXPECT_EQ(screen->diagonalFrom(0)->currentText(), "A");
  EXPECT_EQ(screen->diagonalTo(0)->currentText(), "C");
  EXPECT_EQ(screen->countField()->text(), "4");
  EXPECT_EQ(QApplication::focusWidget(), screen->countField());
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPushButton*>(w) || qobject_cast<QComboBox*>(w)) {
      // Each visible line edit, button and combo box that takes the focus needs a name for screen
      // readers; the message tells which one lacks it.
      EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
}

TEST(AngleFinderScreenView, TypedCountOffersApplyAndRebuilds) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  screen->countField()->setText("25");
  EXPECT_EQ(screen->countErrorLabel()->text(), QString::fromUtf8("Please enter ≤ 20"));
  EXPECT_TRUE(screen->plusButton()->isVisible());
  // An allowed count that differs from the current one swaps the plus button for the apply button
  // until it is applied; 25 was refused, so the plus button stayed.
  screen->countField()->setText("7");
  EXPECT_TRUE(screen->applyButton()->isVisible());
  EXPECT_FALSE(screen->plusButton()->isVisible());
  QTest::keyClick(screen->countField(), Qt::Key_Return);
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return screen->sideCount() == 7; }));
  EXPECT_EQ(screen->sideFields().size(), 7);
  // A fan from one corner needs n - 3 diagonals: 4 sides give 1, and 7 give 4, which run to C, D,
  // E and F.
  ASSERT_EQ(screen->diagonalCount(), 4);
  EXPECT_EQ(screen->diagonalTo(3)->currentText(), "F");
  EXPECT_TRUE(screen->plusButton()->isVisible());
}

TEST(AngleFinderScreenView, MinusToThreeHidesTheDiagonals) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  screen->minusButton()->click();
  EXPECT_EQ(screen->sideCount(), 3);
  EXPECT_FALSE(screen->diagonalCard()->isVisible());
  EXPECT_FALSE(screen->minusButton()->isEnabled());
}

// Keyboard alone: Enter walks the fields, the last one calculates and hands the focus to the
// card's button, and Enter there opens the partition editor on the plot.
TEST(AngleFinderScreenView, KeyboardAloneReachesTheEditor) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  screen->sideFields().first()->setFocus();
  for (int k = 0; k < 4; ++k) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, screen->sideFields()[k]);
    QTest::keyClicks(focus, "10");
    QTest::keyClick(focus, Qt::Key_Return);
  }
  ASSERT_EQ(QApplication::focusWidget(), screen->diagonalLength(0));
  // Seventeen significant digits carry the double through the text field without loss, so the
  // square's diagonal gives two right triangles of 50 each and an angle of 90.000°.
  QTest::keyClicks(screen->diagonalLength(0), QString::number(10 * std::sqrt(2.0), 'g', 17));
  QTest::keyClick(screen->diagonalLength(0), Qt::Key_Return);
  ASSERT_NE(screen->resultCard(), nullptr);
  EXPECT_EQ(screen->resultCard()->areaLabel()->text(), "Total Area: 100.00 sq ft");
  ASSERT_EQ(screen->resultCard()->angleChips().size(), 4);
  EXPECT_EQ(screen->resultCard()->angleChips()[3]->text(), QString::fromUtf8("∠D = 90.000°"));
  EXPECT_EQ(screen->resultCard()->polygonPoints().size(), 5);
  ASSERT_EQ(QApplication::focusWidget(), screen->resultCard()->applyButton());
  QTest::keyClick(screen->resultCard()->applyButton(), Qt::Key_Return);
  auto* editor = qobject_cast<AutoCadBatwaraScreen*>(env.navigator->top());
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->canvas()->state().polygon().size(), 5);
  EXPECT_EQ(editor->project()->cutLines.size(), 0);  // a new project, not written yet
  env.navigator->pop();
  EXPECT_EQ(env.navigator->top(), screen);
  EXPECT_NE(screen->resultCard(), nullptr);  // inputs and result unchanged
}

TEST(AngleFinderScreenView, ImpossibleLengthsAreToldAndKeepTheLastResult) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  screen->minusButton()->click();
  const QStringList good{"3", "4", "5"};
  for (int k = 0; k < 3; ++k) screen->sideFields()[k]->setText(good[k]);
  screen->generateButton()->click();
  ASSERT_NE(screen->resultCard(), nullptr);
  GeometryResultCard* first = screen->resultCard();

  screen->sideFields()[2]->setText("50");  // 3 + 4 < 50: NaN area
  screen->generateButton()->click();
  // The same pointer means that the old card was kept, not replaced by an equal one.
  EXPECT_EQ(screen->resultCard(), first);
  EXPECT_EQ(snackText(env), QString::fromUtf8(AngleFinderCalculation::kNotAPlot));

  screen->sideFields()[0]->setText("0");
  screen->generateButton()->click();
  EXPECT_EQ(screen->resultCard(), first);
  // The third side is still 50, so the zero length is reported ahead of the impossible shape.
  EXPECT_EQ(snackText(env), "Side AB must be greater than 0.");
}

TEST(AngleFinderScreenView, SecondListLeavesOutTheFirstCorner) {
  ScreensEnv env;
  auto* screen = env.open<AngleFinderScreen>();
  screen->countField()->setText("5");
  screen->applyButton()->click();
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return screen->sideCount() == 5; }));
  QComboBox* from = screen->diagonalFrom(1);
  from->setCurrentIndex(2);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the test
  // emits it to make the screen refill the second list.
  emit from->activated(2);
  QStringList toItems;
  for (int i = 0; i < screen->diagonalTo(1)->count(); ++i) toItems << screen->diagonalTo(1)->itemText(i);
  EXPECT_EQ(toItems, (QStringList{"A", "B", "D", "E"}));
  // The pair holds corner numbers counted from A = 0, so D is 3, although it stands at index 2 in
  // the list without C.
  EXPECT_EQ(screen->diagonalCorners(1), qMakePair(2, 3));
}

}  // namespace
}  // namespace zemlora
