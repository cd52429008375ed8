/*
 * Checks the list of saved partition projects: its order, its notices, and the open, rename and
 * delete actions of its cards. Tests first write projects through the storage, then open the list,
 * which loads them asynchronously, and compare the card names in shown order. The undo banner
 * lives in the shell's overlays rather than in the list, so it can outlive the screen that raised
 * it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "core/partition/batwara_project_list_state.h"
#include "core/partition/batwara_project_storage.h"
#include "screens_fixture.h"
#include "temp_home.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/partition/batwara_project_card.h"
#include "ui/partition/batwara_project_list_screen.h"
#include "ui/shell/undo_delete_banner.h"

#include <memory>

namespace zemlora {
namespace {

using test::runTask;
using test::ScreensEnv;

class ProjectListScreen : public ::testing::Test {
protected:
  // A clock that moves on with every save, so saves in one millisecond still come in order.
  void SetUp() override {
    // The counter is shared through a pointer, so every call of the clock advances the same value:
    // the first save gets 1'700'000'000'001, the next one 1 more.
    storage().setClock([tick = std::make_shared<qint64>(1'700'000'000'000)] { return ++*tick; });
  }
  BatwaraProjectStorage& storage() { return env.context->partitionProjects(); }
  void save(qint64 id, const QString& name, bool pinned = false) {
    auto p = std::make_shared<BatwaraProject>(BatwaraProject::create({{0, 0}, {10, 0}, {10, 10}}, id));
    p->name = name;
    p->pinned = pinned;
    // Waits for the write to finish, so projects get their times in the order the test saves them.
    ASSERT_TRUE(runTask(storage().save(p)).ok);
  }
  BatwaraProjectListScreen* openList() {
    auto* screen = env.open<BatwaraProjectListScreen>();
    // Loading has to end before cards can be counted; the events after it let the new cards be
    // laid out.
    EXPECT_TRUE(ScreensEnv::waitUntil([&] { return !screen->state().isLoading(); }));
    QApplication::processEvents();
    return screen;
  }
  static QStringList names(BatwaraProjectListScreen* screen) {
    QStringList out;
    for (BatwaraProjectCard* card : screen->cards()) out << card->project()->name;
    return out;
  }
  // Null when no banner is up, so tests assert it before using its button.
  UndoDeleteBanner* banner() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (auto* b = qobject_cast<UndoDeleteBanner*>(entry->content())) return b;
    return nullptr;
  }

  ScreensEnv env;
};

TEST_F(ProjectListScreen, EmptyFolderShowsTheEmptyState) {
  auto* screen = openList();
  EXPECT_TRUE(screen->isShowingEmpty());
  bool found = false;
  for (QLabel* label : screen->findChildren<QLabel*>()) found |= label->text() == "No Batwara projects yet";
  EXPECT_TRUE(found);
}

TEST_F(ProjectListScreen, PinnedFirstAndAnUnreadableFileReported) {
  save(1, "Old pinned", true);
  save(2, "Middle");
  save(3, "Newest");
  QFile bad(storage().folder() + "/9.json");
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  // This is valid JSON, but not a project object. The file is skipped and named in the notice
  // while the others still load.
  bad.write("[]");
  bad.close();
  auto* screen = openList();
  // "Old pinned" has the oldest time yet comes first; the unpinned ones follow, newest first.
  EXPECT_EQ(names(screen), (QStringList{"Old pinned", "Newest", "Middle"}));
  EXPECT_TRUE(screen->skippedNotice()->isVisible());
  EXPECT_TRUE(screen->skippedNotice()->text().contains("9.json"));
  for (BatwaraProjectCard* card : screen->cards()) {
    EXPECT_FALSE(card->openButton()->accessibleName().isEmpty());
    EXPECT_FALSE(card->menuButton()->accessibleName().isEmpty());
  }
}

TEST_F(ProjectListScreen, ALongNameIsCutToOneLine) {
  // 30 times 11 characters less the last space, 329 in all, far more than a card can show on one
  // line.
  const QString name = QString("Khesra 112 ").repeated(30).trimmed();
  save(1, name);
  auto* screen = openList();
  auto* label = screen->cards().first()->findChild<QLabel*>("projectName");
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->text().endsWith(QChar(0x2026)));
  EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
  // Only the visible text is shortened; assistive technology still gets the full name.
  EXPECT_EQ(screen->cards().first()->openButton()->accessibleName(), name);
}

TEST_F(ProjectListScreen, OpenGoesToTheEditorWithTheListsOwnRecord) {
  save(1, "Plot");
  auto* screen = openList();
  screen->cards().first()->openButton()->setFocus();
  QTest::keyClick(screen->cards().first()->openButton(), Qt::Key_Return);
  auto* editor = qobject_cast<AutoCadBatwaraScreen*>(env.navigator->top());
  ASSERT_NE(editor, nullptr);
  // Compares the pointers, not the contents: the editor works on the list's own object rather than
  // on a copy.
  EXPECT_EQ(editor->project(), screen->cards().first()->project());
}

TEST_F(ProjectListScreen, RenameFromTheMenuWithTheKeyboard) {
  save(1, "Plot");
  auto* screen = openList();
  QMenu* menu = screen->cards().first()->menu();
  menu->actions().at(1)->trigger();  // "Rename"
  ASSERT_NE(screen->openDialog(), nullptr);
  auto* field = screen->openDialog()->findChild<QLineEdit*>();
  ASSERT_EQ(QApplication::focusWidget(), field);
  field->setText("  Ram's share ");
  QTest::keyClick(field, Qt::Key_Return);
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return names(screen) == QStringList{"Ram's share"}; }));
  // Loaded afresh from the storage, to show that the trimmed name was saved and not just
  // displayed.
  auto stored = runTask(storage().loadAll());
  EXPECT_EQ(stored.projects.first()->name, "Ram's share");
}

TEST_F(ProjectListScreen, DeleteThenUndoBringsItBackAndKeepsTheFile) {
  save(1, "Keep me");
  save(2, "Other");
  auto* screen = openList();
  // The last card is "Keep me", because "Other" was saved later. Actions are picked by position,
  // and the separator takes up index 3.
  QList<QAction*> actions = screen->cards().last()->menu()->actions();
  EXPECT_EQ(actions.at(0)->text(), "Open");
  EXPECT_EQ(actions.at(2)->text(), "Pin");
  EXPECT_TRUE(actions.at(3)->isSeparator());
  actions.at(4)->trigger();  // "Delete"
  ASSERT_NE(screen->openDialog(), nullptr);
  QPushButton* confirm = nullptr;
  for (QPushButton* b : screen->openDialog()->findChildren<QPushButton*>())
    if (b->text() == "Delete") confirm = b;
  ASSERT_NE(confirm, nullptr);
  confirm->click();
  // The card disappears at once on confirming, without waiting for the undo time to end.
  EXPECT_EQ(names(screen), (QStringList{"Other"}));
  ASSERT_NE(banner(), nullptr);

  // Leaving and opening the list again within the undo time does not bring it back.
  env.navigator->pop();
  auto* again = openList();
  EXPECT_EQ(names(again), (QStringList{"Other"}));

  // The banner raised by the first list must restore the project in the second one, since the
  // first has been closed.
  banner()->undoButton()->click();
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return names(again).size() == 2; }));
  // The project's file must still be there under its id after the undo.
  EXPECT_TRUE(QFile::exists(storage().filePath("1")));
}

}  // namespace
}  // namespace zemlora
