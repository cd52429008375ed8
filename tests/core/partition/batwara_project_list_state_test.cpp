/*
 * Checks the saved project list: sorting, date text, renaming, pinning, deletion with undo, and
 * error reports. The fixture runs a real storage in a temporary home, and runTask waits for each
 * asynchronous step to give its result. Tests save projects first and then load the state, because
 * the list shows what was loaded. A counting clock makes the order of saves decide which project
 * is newest.
 */
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/partition/batwara_project_list_state.h"
#include "temp_home.h"

namespace zemlora {
namespace {

using test::runTask;
using test::TempHome;

std::shared_ptr<BatwaraProject> made(qint64 id, qint64 updated, bool pinned) {
  auto p = std::make_shared<BatwaraProject>(BatwaraProject::create({{0, 0}, {10, 0}, {10, 10}}, id));
  p->updatedAt = updated;
  p->pinned = pinned;
  return p;
}

QStringList ids(const QList<std::shared_ptr<BatwaraProject>>& projects) {
  QStringList out;
  for (const auto& p : projects) out << p->id;
  return out;
}

// The pin outranks the date: 4 and 2 lead despite times of 20 and 10, and newest first applies
// within each group.
TEST(ProjectListRules, PinnedFirstThenNewest) {
  QList<std::shared_ptr<BatwaraProject>> list{made(1, 100, false), made(2, 10, true), made(3, 300, false),
                                              made(4, 20, true)};
  BatwaraProjectListState::sortForList(list);
  EXPECT_EQ(ids(list), (QStringList{"4", "2", "3", "1"}));
}

TEST(ProjectListRules, DatesInLocalTime) {
  const struct {
    QDate date;
    QTime time;
    const char* text;
  } cases[] = {{{2025, 3, 5}, {9, 7}, "5/3/2025 • 9:07"},
               {{2025, 1, 1}, {0, 5}, "1/1/2025 • 0:05"},
               {{2024, 12, 31}, {23, 59}, "31/12/2024 • 23:59"}};
  for (const auto& c : cases)
    EXPECT_EQ(BatwaraProjectListState::formatDate(QDateTime(c.date, c.time).toMSecsSinceEpoch()),
              QString::fromUtf8(c.text));
}

// Members are initialised in declaration order, and each relies on an earlier one: storage needs
// the path from home, and state needs storage. Keep that order.
class ProjectList : public ::testing::Test {
protected:
  ProjectList() : storage(home.file(QStringLiteral("projects"))), state(storage) {
    // Each reading of the clock is one higher, so two saves cannot tie and a later save sorts
    // first.
    storage.setClock([this] { return ++now; });
  }
  std::shared_ptr<BatwaraProject> saved(qint64 id) {
    // The update time of 0 is a placeholder that the save replaces with the clock's value.
    auto p = made(id, 0, false);
    EXPECT_TRUE(runTask(storage.save(p)).ok);
    return p;
  }
  bool fileExists(qint64 id) const { return QFile::exists(storage.filePath(QString::number(id))); }

  TempHome home;
  qint64 now = 1'000;
  BatwaraProjectStorage storage;
  BatwaraProjectListState state;
};

TEST_F(ProjectList, RenameTrimsAndBlankWritesNothing) {
  saved(1);
  saved(2);
  runTask(state.load());
  ASSERT_EQ(ids(state.projects()), (QStringList{"2", "1"}));
  auto first = state.projects().last();
  EXPECT_TRUE(runTask(state.rename(first, QStringLiteral("  New name \t"))));
  EXPECT_EQ(ids(state.projects()), (QStringList{"1", "2"}));  // the save made it the newest
  EXPECT_EQ(state.projects().first()->name, "New name");

  const qint64 before = now;
  EXPECT_FALSE(runTask(state.rename(state.projects().first(), QStringLiteral("   "))));
  // The clock advances whenever it is read, so an unchanged value shows that the blank name never
  // reached a save.
  EXPECT_EQ(now, before);  // no save stamped
  // Loading again checks the stored name, not just the copy in memory.
  runTask(state.load());
  EXPECT_EQ(state.projects().first()->name, "New name");
}

TEST_F(ProjectList, PinningMovesToTheTopAndIsStored) {
  saved(1);
  saved(2);
  saved(3);
  runTask(state.load());
  auto oldest = state.projects().last();
  ASSERT_EQ(oldest->id, "1");
  EXPECT_TRUE(runTask(state.togglePin(oldest)));
  EXPECT_EQ(ids(state.projects()), (QStringList{"1", "3", "2"}));
  EXPECT_TRUE(state.projects().first()->pinned);
}

TEST_F(ProjectList, PendingDeletionStaysOffEveryLoadUntilUndoneOrCarriedOut) {
  saved(1);
  saved(2);
  runTask(state.load());
  // Beginning a deletion only hides the project. The file stays until finishDeletion, which is
  // what makes undo possible.
  state.beginDeletion(QStringLiteral("2"));
  EXPECT_EQ(ids(state.projects()), (QStringList{"1"}));
  EXPECT_TRUE(fileExists(2));

  // A list opened again meanwhile (a new state over the same store) does not show it either.
  BatwaraProjectListState again(storage);
  runTask(again.load());
  EXPECT_EQ(ids(again.projects()), (QStringList{"1"}));

  runTask(state.undoDeletion(QStringLiteral("2")));
  EXPECT_EQ(ids(state.projects()), (QStringList{"2", "1"}));

  state.beginDeletion(QStringLiteral("1"));
  // finishDeletion is static and takes the storage, so a deletion can be completed without the
  // list state that began it.
  EXPECT_TRUE(runTask(BatwaraProjectListState::finishDeletion(storage, QStringLiteral("1"))).ok);
  EXPECT_FALSE(fileExists(1));
  runTask(state.load());
  EXPECT_EQ(ids(state.projects()), (QStringList{"2"}));
}

TEST_F(ProjectList, AnUnreadableFileIsReportedAndTheOthersListed) {
  saved(1);
  // The file sits among the projects but is not valid JSON. Loading lists it under skipped by its
  // bare file name and carries on with the rest.
  QFile bad(storage.folder() + QStringLiteral("/5.json"));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("{not json");
  bad.close();
  runTask(state.load());
  EXPECT_EQ(ids(state.projects()), (QStringList{"1"}));
  ASSERT_EQ(state.skipped().size(), 1);
  EXPECT_EQ(state.skipped().first().fileName, "5.json");
}

TEST_F(ProjectList, AFailedSaveIsReported) {
  // Only write is replaced, so loading still reads the real folder.
  BatwaraProjectStorage::FileAccess files = BatwaraProjectStorage::FileAccess::disk();
  files.write = [](const QString&, const QByteArray&, QString* error) {
    *error = QStringLiteral("disk full");
    return false;
  };
  BatwaraProjectStorage failing(home.file(QStringLiteral("projects")), files);
  // Saved through the fixture's working storage into the same folder, which gives the failing one
  // a project to load.
  saved(1);
  BatwaraProjectListState list(failing);
  runTask(list.load());
  // The spy must exist before togglePin runs, or the signal would be missed.
  QSignalSpy failed(&list, &BatwaraProjectListState::failed);
  EXPECT_FALSE(runTask(list.togglePin(list.projects().first())));
  ASSERT_EQ(failed.size(), 1);
  EXPECT_TRUE(failed.first().first().toString().contains("disk full"));
  EXPECT_FALSE(list.projects().first()->pinned);  // the list shows what the file holds
}

}  // namespace
}  // namespace zemlora
