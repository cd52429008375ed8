/*
 * Checks the chat history drawer against chats put directly into the box: their order, opening,
 * the row menu, deleting and keyboard handling, followed by the text and fill of the usage bar.
 * The fixture stores five chats, opens the drawer as a right-hand overlay with chat "400" as the
 * open one, and collects the ids the drawer emits in `chosen`. Menu tests address chats by row, so
 * each step depends on the order the step before it left behind, and refreshedTo() waits for that
 * order before going on.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "assistant_env.h"
#include "core/assistant/chat_history_list_model.h"
#include "quarn/box_impl.h"
#include "ui/assistant/memory_usage_bar.h"
#include "ui/assistant/virtual_amin_history_drawer.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {
namespace {

using test::AssistantEnv;
using test::waitUntil;

class HistoryDrawer : public ::testing::Test {
protected:
  HistoryDrawer() {
    // A fixed time, from which the answer times are counted back: "400" is the latest, then "300",
    // "200" and "100".
    const QDateTime now(QDate(2026, 1, 5), QTime(10, 0));
    env.storeChat("100", "Purana sawal", 2, now.addDays(-3));
    env.storeChat("200", "Pinned older", 2, now.addDays(-2), true);
    env.storeChat("300", "Pinned newer", 2, now.addDays(-1), true);
    env.storeChat("400", "Latest answer", 4, now);
    // A chat without lines. It is expected to stay out of the list, so the drawer shows 4 rows for
    // 5 stored chats.
    test::runTask(QCoro::Task<void>(env.box()->put("500", quarn::ValueMap{{"title", "no lines"}, {"messages", quarn::ValueList{}}})));
    drawer = new VirtualAminHistoryDrawer(env.shell(), env.store(), "400");
    entry = env.overlays->showDrawer(drawer, VirtualAminHistoryDrawer::kWidth, Qt::RightEdge);
    QObject::connect(drawer, &VirtualAminHistoryDrawer::chatChosen, [this](const QString& id) { chosen << id; });
  }

  QStringList titles() const {
    QStringList list;
    for (int row = 0; row < drawer->model()->rowCount(); ++row) list << drawer->model()->summary(row).title;
    return list;
  }
  // Runs the menu entry `text` of the chat in `row`.
  void chooseFromMenu(int row, const QString& text) {
    // ASSERT_TRUE and FAIL leave just this helper, not the test that called it. The test runs on
    // and then stops at its own next assertion.
    drawer->showMenu(row);
    QMenu* menu = drawer->menu();
    ASSERT_TRUE(menu);
    // Gathered for the failure message, which lists what the menu did offer.
    QStringList entries;
    for (QAction* action : menu->actions()) entries << action->text();
    for (QAction* action : menu->actions())
      if (action->text() == text) {
        // Closed before the action runs, so a dialog opened by the action does not come up beneath
        // an open popup.
        menu->close();
        action->trigger();
        return;
      }
    FAIL() << "no " << text.toStdString() << " in " << entries.join(", ").toStdString();
  }
  // Polls, because a change in the box may reach the list only after further turns of the event
  // loop.
  bool refreshedTo(const QStringList& expected) {
    return waitUntil([&] { return titles() == expected; });
  }

  AssistantEnv env;
  VirtualAminHistoryDrawer* drawer;
  // Becomes null when the overlay entry is destroyed, which is how a test sees that the drawer has
  // closed.
  QPointer<OverlayEntry> entry;
  QStringList chosen;
};

TEST_F(HistoryDrawer, ListsPinnedFirstThenTheLatestAnsweredWithTheOpenChatMarked) {
  // Within the pinned and the unpinned group the later answer comes first: "300" before "200",
  // then "400" before "100".
  EXPECT_EQ(titles(), QStringList({"Pinned newer", "Pinned older", "Latest answer", "Purana sawal"}));
  const QModelIndex open = drawer->model()->index(drawer->model()->rowOf("400"));
  EXPECT_TRUE(open.data(ChatHistoryListModel::CurrentRole).toBool());
  EXPECT_EQ(open.data(Qt::AccessibleTextRole).toString(), "Latest answer, open");
  EXPECT_FALSE(drawer->model()->index(0).data(ChatHistoryListModel::CurrentRole).toBool());
  // From the end side.
  EXPECT_EQ(drawer->mapTo(&env.window, QPoint(drawer->width(), 0)).x(), env.window.width());
  // The list starts on the open chat, so arrow keys move from there.
  EXPECT_EQ(drawer->list()->currentIndex(), open);
  EXPECT_TRUE(drawer->usageBar()->text().startsWith("Storage used: "));
}

TEST_F(HistoryDrawer, OpensAChatWithEnterOrAClick) {
  // Row 1 is "Pinned older", id "200"; row 3 below is "Purana sawal", id "100".
  drawer->list()->setCurrentIndex(drawer->model()->index(1));
  QTest::keyClick(drawer->list(), Qt::Key_Return);
  // visualRect() is in viewport coordinates, so the click goes to the viewport and not to the list
  // itself.
  const QRect row = drawer->list()->visualRect(drawer->model()->index(3));
  QTest::mouseClick(drawer->list()->viewport(), Qt::LeftButton, {}, row.center() - QPoint(40, 0));
  EXPECT_EQ(chosen, QStringList({"200", "100"}));
}

TEST_F(HistoryDrawer, PinsRenamesAndDeletesThroughTheMenu) {
  // The newly pinned chat joins the pinned group by its answer time, three days back, and so lands
  // last in it rather than on top.
  chooseFromMenu(3, "Pin chat");
  ASSERT_TRUE(refreshedTo({"Pinned newer", "Pinned older", "Purana sawal", "Latest answer"}));
  // Without its pin, "Pinned newer" falls behind "Latest answer", which was answered a day later.
  // That puts "Latest answer" in row 2 for the renaming below.
  chooseFromMenu(0, "Unpin chat");
  ASSERT_TRUE(refreshedTo({"Pinned older", "Purana sawal", "Latest answer", "Pinned newer"}));

  chooseFromMenu(2, "Rename");
  ASSERT_TRUE(drawer->dialog());
  auto* field = drawer->dialog()->findChild<QLineEdit*>();
  EXPECT_EQ(field->text(), "Latest answer");
  EXPECT_EQ(field->placeholderText(), "Enter chat name");
  field->setText("   ");  // only blanks: nothing changes, the dialog closes
  QTest::keyClick(field, Qt::Key_Return);
  EXPECT_FALSE(drawer->dialog());
  chooseFromMenu(2, "Rename");
  // The blanks around the name are trimmed before it is stored. The chat keeps its row, as a new
  // name does not change the answer time.
  drawer->dialog()->findChild<QLineEdit*>()->setText("  Khatiyan  ");
  for (auto* button : drawer->dialog()->findChildren<QPushButton*>())
    if (button->text() == "Save") button->click();
  ASSERT_TRUE(refreshedTo({"Pinned older", "Purana sawal", "Khatiyan", "Pinned newer"}));
  EXPECT_EQ(env.box()->get("400")["title"].toString(), "Khatiyan");

  // Row 1 is "Purana sawal", id "100". A single chat goes without a question, unlike Delete All.
  chooseFromMenu(1, "Delete");
  ASSERT_TRUE(refreshedTo({"Pinned older", "Khatiyan", "Pinned newer"}));
  EXPECT_FALSE(env.box()->containsKey("100"));
  const auto snack = env.window.findChild<QLabel*>("snackBarText");
  ASSERT_TRUE(snack);
  EXPECT_EQ(snack->text(), "Chat deleted");
}

TEST_F(HistoryDrawer, DeleteAllAsksFirst) {
  drawer->deleteAllButton()->click();
  ASSERT_TRUE(drawer->dialog());
  QTest::keyClick(drawer->dialog(), Qt::Key_Escape);  // cancelled: nothing goes
  EXPECT_FALSE(drawer->dialog());
  EXPECT_EQ(drawer->model()->rowCount(), 4);

  drawer->deleteAllButton()->click();
  for (auto* button : drawer->dialog()->findChildren<QPushButton*>())
    if (button->text() == "Delete All") button->click();
  ASSERT_TRUE(waitUntil([&] { return drawer->showsEmptyText(); }));
  // The box is empty as a whole: chat "500", which the list did not show, is gone too.
  EXPECT_EQ(env.box()->length(), 0);
  EXPECT_EQ(drawer->usageBar()->text(), "Storage used: 0 bytes / 100 MB");
  EXPECT_EQ(env.window.findChild<QLabel*>("snackBarText")->text(), "All chats deleted");
  // Deleted chats are not written back by a later save.
  ChatSession again;
  again.id = "400";
  // With a line in it the chat is not empty, so the refusal must come from its id having been
  // deleted.
  again.messages.append({"still open", Sender::User, {}, {}, {}});
  EXPECT_FALSE(env.store().save(again));
}

TEST_F(HistoryDrawer, TheKeyboardStaysInsideAndEscapeCloses) {
  drawer->list()->setFocus();
  // The key goes to whatever has the focus at that moment. Focus that left the drawer stops the
  // test with the number of the Tab press.
  for (int i = 0; i < 6; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(drawer->isAncestorOf(QApplication::focusWidget())) << i;
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(waitUntil([&] { return !entry; }));
}

TEST(HistoryDrawerEmpty, ABoxOfChatsWithoutLinesShowsNoChatsYet) {
  AssistantEnv env;
  test::runTask(QCoro::Task<void>(env.box()->put("1", quarn::ValueMap{{"messages", quarn::ValueList{}}})));
  // "9" is the id of no stored chat, so there is no row to mark as open.
  auto* drawer = new VirtualAminHistoryDrawer(env.shell(), env.store(), "9");
  env.overlays->showDrawer(drawer, VirtualAminHistoryDrawer::kWidth, Qt::RightEdge);
  EXPECT_TRUE(drawer->showsEmptyText());
  EXPECT_TRUE(drawer->findChild<QLabel*>("noChats")->isVisible());
}

TEST(MemoryUsageBar, ShowsBytesBelowATenthOfAMegabyteAndAFullBarAboveTheLimit) {
  MemoryUsageBar bar;
  // The limit is 100 * 1024 * 1024 = 104857600, and a tenth of a megabyte is 104857.6. So 104857
  // is still shown in bytes, while 104858 / 1048576 rounds to 0.10 MB. 209715200 is twice the
  // limit: the text says 200.00 MB, but the fraction stops at 1.0.
  const std::vector<std::tuple<qint64, QString, double>> cases = {
      {104857, "Storage used: 104857 bytes / 100 MB", 104857 / 104857600.0},
      {104858, "Storage used: 0.10 MB / 100 MB", 104858 / 104857600.0},
      {209715200, "Storage used: 200.00 MB / 100 MB", 1.0},
  };
  for (const auto& [characters, text, fraction] : cases) {
    bar.setUsedCharacters(characters);
    EXPECT_EQ(bar.text(), text);
    EXPECT_DOUBLE_EQ(bar.fraction(), fraction);
  }
}

}  // namespace
}  // namespace zemlora
