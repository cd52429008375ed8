/*
 * Shows the undo banner in a shell environment and counts how often each of its two callbacks
 * runs. A banner left alone stays for its show time, collapses and is deleted, and reports that it
 * expired; one pressed in time reports the undo instead. The tests follow a banner through a
 * QPointer until it turns null, and only then compare the final counts.
 */
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "shell_env.h"
#include "ui/shell/undo_delete_banner.h"

namespace zemlora {
namespace {

// Together 420 ms, so a whole banner life fits well inside the 2000 ms limits of the waits.
constexpr UndoDeleteBanner::Timing kFast{300, 120};

// Counters rather than flags, so a callback that runs twice shows up as 2.
struct Counts {
  int expired = 0;
  int undone = 0;
};

// The callbacks keep a reference to counts, so counts has to outlive the banner.
OverlayEntry* showBanner(test::ShellEnv& env, Counts& counts) {
  return UndoDeleteBanner::show(env.shell(), [&counts] { ++counts.expired; }, [&counts] { ++counts.undone; }, kFast);
}

QPushButton* undoOf(OverlayEntry* entry) { return entry->findChild<QPushButton*>("undoButton"); }

TEST(UndoDeleteBanner, ExactlyOneCallbackRunsWhateverHappens) {
  enum class Step { Wait, UndoAtOnce, UndoWhileClosing, LeaveTheScreen };
  // The two numbers are the expected counts. In each row they add up to 1, which is the rule under
  // test.
  const struct {
    const char* name;
    Step step;
    int expired, undone;
  } cases[] = {
      {"nothing pressed", Step::Wait, 1, 0},
      {"UNDO before the time ran out", Step::UndoAtOnce, 0, 1},
      {"UNDO while it fades after the time ran out", Step::UndoWhileClosing, 1, 0},
      {"the screen that showed it left meanwhile", Step::LeaveTheScreen, 1, 0},
  };
  for (const auto& c : cases) {
    test::ShellEnv env;
    env.navigator->push(new QLabel("list"));
    env.navigator->push(new QLabel("projects"));
    Counts counts;
    QPointer<OverlayEntry> banner = showBanner(env, counts);
    switch (c.step) {
      case Step::Wait:
        break;
      case Step::UndoAtOnce:
        QTest::mouseClick(undoOf(banner), Qt::LeftButton);
        EXPECT_EQ(counts.undone, 1) << c.name;  // at once, before the banner has gone
        QTest::mouseClick(undoOf(banner), Qt::LeftButton);  // a second press does nothing more
        break;
      case Step::UndoWhileClosing:
        // The button going disabled is the sign that the time ran out. The entry still exists
        // then, so the button can still be found.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !undoOf(banner)->isEnabled(); }, 2000)) << c.name;
        // click() does nothing on a disabled button, so undone stays 0.
        undoOf(banner)->click();
        break;
      case Step::LeaveTheScreen:
        env.navigator->pop();
        EXPECT_EQ(env.overlays->entries().size(), 1) << c.name;  // it stays over the screen below
        break;
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner.isNull(); }, 2000)) << c.name;
    // 300 + 120 + 100 = 520 ms more, so a late second callback would still be counted.
    QTest::qWait(kFast.showMs + kFast.closeMs + 100);  // past every timer of the banner
    EXPECT_EQ(counts.expired, c.expired) << c.name;
    EXPECT_EQ(counts.undone, c.undone) << c.name;
  }
}

TEST(UndoDeleteBanner, SitsAtTheBottomAndCollapsesTowardItsBottomEdge) {
  test::ShellEnv env(QSize(800, 600));
  Counts counts;
  QPointer<OverlayEntry> banner = showBanner(env, counts);
  const QRect shown = banner->geometry();
  EXPECT_EQ(shown.left(), 16);
  EXPECT_EQ(shown.width(), 800 - 32);
  // QRect::bottom() is one less than the real edge, hence the + 1: the banner ends at 580, 20
  // above the window's bottom.
  EXPECT_EQ(shown.bottom() + 1, 600 - 20);
  EXPECT_GE(shown.height(), 40);
  EXPECT_EQ(undoOf(banner)->accessibleName(), "UNDO");
  EXPECT_NE(banner->findChild<QLabel*>(), nullptr);

  // Two banners are independent and stack in the same place.
  Counts second;
  QPointer<OverlayEntry> other = showBanner(env, second);
  EXPECT_EQ(other->geometry(), shown);

  // The null check covers a banner deleted between two polls. Its height must have shrunk by more
  // than 4 before the edge is compared.
  ASSERT_TRUE(QTest::qWaitFor([&] { return banner && banner->height() < shown.height() - 4; }, 2000));
  // The bottom edge stays where it was, so it is the top edge that moves down.
  EXPECT_EQ(banner->geometry().bottom(), shown.bottom());
  EXPECT_TRUE(QTest::qWaitFor([&] { return banner.isNull() && other.isNull(); }, 2000));
  EXPECT_EQ(counts.expired, 1);
  EXPECT_EQ(second.expired, 1);
}

}  // namespace
}  // namespace zemlora
