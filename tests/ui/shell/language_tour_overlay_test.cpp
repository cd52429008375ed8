#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "core/tour/language_tour.h"
#include "shell_env.h"
#include "ui/shell/language_tour_overlay.h"

namespace zemlora {
namespace {

TEST(LanguageTourOverlay, ShownOnceThenATapAnywhereCompletesIt) {
  test::ShellEnv env(QSize(1280, 720));
  QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell());
  ASSERT_TRUE(tour);
  EXPECT_EQ(tour->geometry(), env.window.rect());  // the whole window
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell()), tour.data());  // never twice
  auto* layer = qobject_cast<LanguageTourOverlay*>(tour->content());
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->ringRect(), QRect(1280 - 6 - 48, 6, 48, 48));
  EXPECT_EQ(layer->labelRect().right() + 1, 1280 - 12);
  EXPECT_FALSE(layer->accessibleName().isEmpty());

  QTest::mouseClick(layer, Qt::LeftButton, {}, QPoint(200, 500));
  EXPECT_TRUE(tour.isNull() || tour->isClosing());
  EXPECT_FALSE(LanguageTour::isDue(env.context->preferences()));
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(env.shell()), nullptr);
}

TEST(LanguageTourOverlay, TheKeyboardCompletesItToo) {
  test::ShellEnv env;
  QPointer<OverlayEntry> tour = LanguageTourOverlay::showIfNeeded(env.shell());
  ASSERT_TRUE(tour);
  QTest::keyClick(tour->content(), Qt::Key_Return);
  EXPECT_TRUE(tour.isNull() || tour->isClosing());
  EXPECT_FALSE(LanguageTour::isDue(env.context->preferences()));
}

TEST(LanguageTourOverlay, ClosedBeforeCompletionItComesBackAtTheNextStart) {
  test::TempHome keep;
  const QString prefs = keep.file("prefs.json");
  {
    test::ShellEnv first(QSize(800, 600), prefs);
    ASSERT_TRUE(LanguageTourOverlay::showIfNeeded(first.shell()));
  }
  {
    test::ShellEnv second(QSize(800, 600), prefs);
    ASSERT_TRUE(LanguageTourOverlay::showIfNeeded(second.shell()));
    LanguageTourOverlay::complete(second.shell());  // the language button
    EXPECT_EQ(LanguageTourOverlay::current(*second.overlays), nullptr);
  }
  test::ShellEnv third(QSize(800, 600), prefs);
  EXPECT_EQ(LanguageTourOverlay::showIfNeeded(third.shell()), nullptr);
}

}  // namespace
}  // namespace zemlora
