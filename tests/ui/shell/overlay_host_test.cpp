#include <QLabel>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include "temp_home.h"
#include "ui/shell/overlay_host.h"

using zemlora::OverlayEntry;
using zemlora::OverlayHost;

namespace {

struct Window {
  QWidget root;
  OverlayHost overlays{&root};
  Window() {
    root.resize(800, 600);
    root.show();
  }
};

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
  dialog->close();
  EXPECT_TRUE(window.overlays.entries().isEmpty());
}

TEST(OverlayHost, ADismissibleSheetClosesOnAnOutsideClickAndWakesItsWaiter) {
  Window window;
  QPointer<OverlayEntry> sheet = window.overlays.showBottomSheet(new QLabel("sheet"));
  bool finished = false;
  auto waiter = [&]() -> QCoro::Task<> {
    co_await OverlayHost::closedOf(sheet);
    finished = true;
  };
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
  window.root.resize(1200, 900);
  EXPECT_EQ(sheet->geometry(), window.root.rect());
  EXPECT_EQ(dialog->geometry(), window.root.rect());
  const QWidget* card = sheet->findChild<QWidget*>("overlayCard");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->geometry().bottom(), window.root.rect().bottom());
  EXPECT_LE(card->width(), 640);
}

TEST(OverlayHost, ANewSnackBarReplacesTheOneShowingAndExpires) {
  Window window;
  window.overlays.showSnackBar("first");
  window.overlays.showSnackBar("second", Qt::red, 50);
  auto entries = window.overlays.entries();
  ASSERT_EQ(entries.size(), 1);
  EXPECT_EQ(qobject_cast<QLabel*>(entries.first()->content())->text(), "second");
  EXPECT_TRUE(QTest::qWaitFor([&] { return window.overlays.entries().isEmpty(); }, 2000));
}
