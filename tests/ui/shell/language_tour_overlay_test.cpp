/*
 * Exercises a one-time hint laid over the window that points at the language button. showIfNeeded
 * returns an entry only while the tour is due and its owner screen is on top; a tap, a key or
 * complete() then records in the preferences that it is done. Leaving the owner screen or ending
 * the run closes it without that record, so it stays due.
 */
#include <functional>
#include <vector>

#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "core/tour/language_tour.h"
#include "shell_env.h"
#include "ui/shell/language_tour_overlay.h"

namespace zemlora {
namespace {

// A plain screen pushed on the navigator: the tour's owner.
QWidget* pushScreen(test::ShellEnv& env) {
  auto* screen = new QWidget;
  env.navigator->push(screen);
  return screen;
}

TEST(LanguageTourOverlay, ShownOnceThenATapAnywhereCompletesIt) {
  test::ShellEnv env(QSize(1280, 720));
  QWidget* home = pushScreen(env);
  // QPointer turns null when the entry is deleted, so the test can hold it across the closing.
  // Every later check therefore tests isNull() first and only then calls a method on it.
  QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell(), home);
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->geometry(), env.window.rect());  // the whole window
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell(), home), tour.data());  // never twice
  auto* layer = qobject_cast<LanguageTourOverlay*>(tour->content());
  ASSERT_NE(layer, nullptr);
  // A 48-pixel square, 6 pixels from the top and right edges: its left is 1280 - 6 - 48 = 1226.
  EXPECT_EQ(layer->ringRect(), QRect(1280 - 6 - 48, 6, 48, 48));
  // QRect::right() is the last column inside, one less than the edge, so the label ends 12 pixels
  // short of the window's side.
  EXPECT_EQ(layer->labelRect().right() + 1, 1280 - 12);
  EXPECT_FALSE(layer->accessibleName().isEmpty());

  // Far from the ring at the top right, which shows that the whole layer takes the tap.
  QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(200, 500));
  EXPECT_TRUE(tour.isNull() || tour->isClosing());
  EXPECT_FALSE(LanguageTour::isDue(env.context->preferences()));
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell(), home), nullptr);
}

TEST(LanguageTourOverlay, TheKeyboardCompletesItToo) {
  test::ShellEnv env;
  QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell(), pushScreen(env));
  ASSERT_TRUE(tour);
  QTest::keyClick(tour->content(), Qt::Key_Return);
  EXPECT_TRUE(tour.isNull() || tour->isClosing());
  EXPECT_FALSE(LanguageTour::isDue(env.context->preferences()));
}

TEST(LanguageTourOverlay, ClosedBeforeCompletionItComesBackAtTheNextStart) {
  // Declared outside the blocks so that the preferences file outlives each environment. Every
  // ShellEnv stands for one run of the program, and its block ends before the next one opens the
  // same file.
  test::TempHome keep;
  const QString prefs = keep.file("prefs.json");
  {
    test::ShellEnv first(QSize(800, 600), prefs);
    // This run ends with the tour still open.
    ASSERT_TRUE(LanguageTourOverlay::showIfNeeded(first.shell(), pushScreen(first)));
  }
  {
    test::ShellEnv second(QSize(800, 600), prefs);
    ASSERT_TRUE(LanguageTourOverlay::showIfNeeded(second.shell(), pushScreen(second)));
    LanguageTourOverlay::complete(second.shell());  // the language button
    // Checked without processing events: current() must stop reporting the tour as soon as
    // complete() returns.
    EXPECT_EQ(LanguageTourOverlay::current(*second.overlays), nullptr);
  }
  test::ShellEnv third(QSize(800, 600), prefs);
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(third.shell(), pushScreen(third)), nullptr);
}

TEST(LanguageTourOverlay, BelongsToItsScreenAndGoesUncompletedWhenAnotherIsOnTop) {
  // The text names the failing case in the messages; the function performs the navigation under
  // test.
  struct Case {
    const char* how;
    std::function<void(Navigator&)> leave;
  };
  const std::vector<Case> cases = {
      {"another screen pushed", [](Navigator& n) { n.push(new QWidget); }},
      {"replaced", [](Navigator& n) { n.replace(new QWidget); }},
      {"everything below removed", [](Navigator& n) { n.pushAndRemoveUntil(new QWidget, nullptr); }},
  };
  for (const Case& c : cases) {
    // A fresh environment per case, as the navigation changes the stack of screens.
    test::ShellEnv env;
    QWidget* home = pushScreen(env);
    QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell(), home);
    ASSERT_TRUE(tour) << c.how;
    c.leave(*env.navigator);
    EXPECT_TRUE(tour.isNull() || tour->isClosing()) << c.how;
    // An entry may still exist while it closes, but it must already be hidden, or it would cover
    // the new screen.
    EXPECT_TRUE(tour.isNull() || !tour->isVisible()) << c.how;
    EXPECT_EQ(LanguageTourOverlay::current(*env.overlays), nullptr) << c.how;
    EXPECT_TRUE(LanguageTour::isDue(env.context->preferences())) << c.how;  // leaving is not completing
  }
}

TEST(LanguageTourOverlay, NeverShownOverAnotherScreen) {
  test::ShellEnv env;
  // Home lies beneath the second screen here, so it isn't the one on top.
  QWidget* home = pushScreen(env);
  pushScreen(env);
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell(), home), nullptr);
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell(), nullptr), nullptr);
  EXPECT_TRUE(env.overlays->entries().isEmpty());
  // Back on its screen it can show; a screen popped off above it leaves it be.
  env.navigator->pop();
  QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell(), home);
  ASSERT_TRUE(tour);
  // Home is now the only screen, so this pop removes nothing and the tour must survive it.
  env.navigator->pop();  // the last screen stays
  EXPECT_EQ(LanguageTourOverlay::current(*env.overlays), tour.data());
}

}  // namespace
}  // namespace zemlora
