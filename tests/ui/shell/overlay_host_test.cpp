/*
 * Opens sheets, dialogs, drawers and snack bars over a shown window and checks how they close,
 * resize and hold the keyboard. Mouse and key events go to the overlay entry or to whichever
 * widget has the focus, and the outcome is read from the host's list of entries and from the focus
 * widget. Entries that a test closes are held in a QPointer, because they may be deleted while the
 * test still refers to them.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "temp_home.h"
#include "ui/shell/overlay_host.h"

using zemlora::OverlayEntry;
using zemlora::OverlayHost;

namespace {

// The order of the members matters: root must exist before the host that takes its address, and it
// is destroyed after the host.
struct Window {
  QWidget root;
  OverlayHost overlays{&root};
  Window() {
    root.resize(800, 600);
    root.show();
  }
};

// The point is in the entry's own coordinates. The entry fills the window, so (5, 5) is its top
// left corner, away from a centred or bottom card.
void clickOutside(OverlayEntry* entry) { QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(5, 5)); }

}  // namespace

TEST(OverlayHost, ADialogThatMustBeAnsweredIgnoresOutsideClicksAndEscape) {
  Window window;
  QPointer<OverlayEntry> dialog = window.overlays.showDialog(new QLabel("No Internet Connection"), false);
  clickOutside(dialog);
  QTest::keyClick(dialog, Qt::Key_Escape);
  ASSERT_FALSE(dialog.isNull());
  EXPECT_FALSE(dialog->isClosing());
  EXPECT_EQ(window.overlays.entries().size(), 1);
  // The entry leaves the list during close() itself, with no event loop in between.
  dialog->close();
  EXPECT_TRUE(window.overlays.entries().isEmpty());
}

TEST(OverlayHost, ADismissibleSheetClosesOnAnOutsideClickAndWakesItsWaiter) {
  Window window;
  QPointer<OverlayEntry> sheet = window.overlays.showBottomSheet(new QLabel("sheet"));
  bool finished = false;
  // The lambda has to outlive its coroutine: the captures live in the lambda object, not in the
  // coroutine frame.
  auto waiter = [&]() -> QCoro::Task<> {
    co_await OverlayHost::closedOf(sheet);
    finished = true;
  };
  // A QCoro task starts running when it is called, so the waiter is already suspended on the sheet
  // when the click comes.
  auto task = waiter();
  clickOutside(sheet);
  zemlora::test::runTask(std::move(task));
  EXPECT_TRUE(finished);
  // The sheet sits at the bottom edge, no wider than 640.
}

TEST(OverlayHost, OverlaysFollowTheWindowSize) {
  Window window;
  OverlayEntry* sheet = window.overlays.showBottomSheet(new QLabel("sheet"));
  OverlayEntry* dialog = window.overlays.showDialog(new QLabel("dialog"), true);
  // No events are processed before the checks, so the overlays have to follow during the resize
  // itself.
  window.root.resize(1200, 900);
  EXPECT_EQ(sheet->geometry(), window.root.rect());
  EXPECT_EQ(dialog->geometry(), window.root.rect());
  const QWidget* card = sheet->findChild<QWidget*>("overlayCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->geometry().bottom(), window.root.rect().bottom());
  // The card stops growing at 640 even though the window is now 1200 wide.
  EXPECT_LE(card->width(), 640);
}

TEST(OverlayHost, ANewSnackBarReplacesTheOneShowingAndExpires) {
  Window window;
  window.overlays.showSnackBar("first");
  window.overlays.showSnackBar("second", Qt::red, 50);
  // The first bar has left the list as soon as the second is shown, so the two never count
  // together.
  auto entries = window.overlays.entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(qobject_cast<QLabel*>(entries.first()->content())->text(), "second");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.overlays.entries().isEmpty(); }, 2000));
}

namespace {

// A screen with two buttons under the overlays, and a card of `count` buttons to lay over it.
struct ScreenBehind {
  QWidget root;
  QPushButton* first;
  QPushButton* second;
  OverlayHost overlays{&root};
  int pressedBehind = 0;
  ScreenBehind() {
    root.resize(800, 600);
    auto* screen = new QWidget(&root);
    screen->setGeometry(root.rect());
    auto* layout = new QVBoxLayout(screen);
    first = new QPushButton("Behind 1", screen);
    second = new QPushButton("Behind 2", screen);
    layout->addWidget(first);
    layout->addWidget(second);
    for (QPushButton* button : {first, second})
      QObject::connect(button, &QPushButton::clicked, [this] { ++pressedBehind; });
    root.show();
    root.activateWindow();
    // Qt reports a focus widget only while a window is active, so the focus checks depend on this
    // wait. It is an EXPECT because an ASSERT returns from the function, which gtest does not
    // allow in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&root));
  }
};

// The order of the names is also the Tab order, since Qt chains widgets in the order they are
// created.
QWidget* cardOf(const QStringList& names) {
  auto* card = new QWidget;
  auto* layout = new QVBoxLayout(card);
  for (const QString& name : names) layout->addWidget(new QPushButton(name, card));
  return card;
}

// Covers both no focus at all and a focus on something else, as the cast gives null for either.
QString focusedText() {
  auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
  return button ? button->text() : QStringLiteral("<not a card button>");
}

}  // namespace

TEST(OverlayHost, TabAndShiftTabCycleInsideEveryKindThatCoversTheScreens) {
  enum Kind { Sheet, Dialog, Drawer };
  for (Kind kind : {Sheet, Dialog, Drawer}) {
    ScreenBehind window;
    // The focus starts behind the overlay, so finding it on "A" later shows that opening the
    // overlay moved it.
    window.first->setFocus();
    QWidget* card = cardOf({"A", "B", "C"});
    QPointer<OverlayEntry> entry = kind == Sheet    ? window.overlays.showBottomSheet(card)
                                   : kind == Dialog ? window.overlays.showDialog(card, false)
                                                    : window.overlays.showDrawer(card, 300);
    EXPECT_EQ(focusedText(), "A") << kind;
    QStringList walked;
    for (int i = 0; i < 4; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      walked << focusedText();
    }
    // Four steps from "A": B, C, round to A, then B.
    EXPECT_EQ(walked, (QStringList{"B", "C", "A", "B"})) << kind;
    walked.clear();
    for (int i = 0; i < 3; ++i) {
      // Qt delivers Shift+Tab as its own key, Backtab. The walk starts at "B", so it gives A,
      // round to C, then B.
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
      walked << focusedText();
    }
    EXPECT_EQ(walked, (QStringList{"A", "C", "B"})) << kind;
    entry->close();
  }
}

TEST(OverlayHost, KeysNeverActOnTheScreenUnderAnOpenSheet) {
  ScreenBehind window;
  window.overlays.showBottomSheet(cardOf({"Only"}));
  // A program or a screen reader moving the focus behind the sheet finds it taken back.
  window.second->setFocus();
  // Checked at once: the focus comes back within the setFocus call, before any key can reach the
  // screen behind.
  EXPECT_EQ(focusedText(), "Only");
  for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab})
    QTest::keyClick(QApplication::focusWidget(), key);
  EXPECT_EQ(window.pressedBehind, 0);
  // A sheet of texts only holds the focus itself.
  window.overlays.closeAll();
  // Lets whatever the closing queued run first, before the focus goes back to the screen.
  QApplication::processEvents();
  window.first->setFocus();
  QPointer<OverlayEntry> plain = window.overlays.showBottomSheet(new QLabel("text"));
  // With no button inside, the entry itself is the focus widget, and Tab has nowhere else to go.
  EXPECT_EQ(QApplication::focusWidget(), plain.data());
  QTest::keyClick(plain, Qt::Key_Tab);
  QTest::keyClick(plain, Qt::Key_Space);
  EXPECT_EQ(QApplication::focusWidget(), plain.data());
  EXPECT_EQ(window.pressedBehind, 0);
  // Closed, the screens take the keyboard again.
  plain->close();
  window.first->setFocus();
  // The count going from 0 to 1 also shows that the counter works, so the zeros above mean
  // something.
  QTest::keyClick(window.first, Qt::Key_Space);
  EXPECT_EQ(window.pressedBehind, 1);
}
