#include <atomic>
#include <semaphore>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QThread>

#include <gtest/gtest.h>

#include "core/partition/batwara_project_storage.h"
#include "temp_home.h"

using zemlora::BatwaraProject;
using zemlora::BatwaraProjectStorage;
using zemlora::CutLine;
using zemlora::test::runTask;
using zemlora::test::TempHome;

namespace {

// The number serves as id, creation time and first update time, so project(1) has id "1" and
// createdAt 1. The cut line overhangs the square by 5 at both ends.
std::shared_ptr<BatwaraProject> project(qint64 id) {
  auto p = std::make_shared<BatwaraProject>(BatwaraProject::create({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, id));
  p->cutLines.append(CutLine{{50, 105}, {50, -5}, false});
  return p;
}

class ProjectStorage : public ::testing::Test {
protected:
  QString folder() const { return home.file(QStringLiteral("Documents/batwara_projects")); }
  // ASSERT_TRUE needs a void function, and its failure leaves only this helper, not the calling
  // test. The folder is made first because nothing may have been saved yet; the bytes are flushed
  // when the QFile goes out of scope.
  void put(const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder());
    QFile file(folder() + QLatin1Char('/') + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Keeps the order of the load result, so comparing with a literal list also checks the sorting.
  QStringList ids(const BatwaraProjectStorage::LoadResult& result) {
    QStringList out;
    for (const auto& p : result.projects) out << p->id;
    return out;
  }

  TempHome home;
  // Milliseconds. The clock lambda reads this field through the fixture, so adding to it changes
  // the stamp of the next save.
  qint64 now = 1'700'000'000'000;
};

TEST_F(ProjectStorage, SavedProjectsComeBackNewestFirstAsWritten) {
  BatwaraProjectStorage storage(folder());
  storage.setClock([this] { return now; });
  auto older = project(1);
  auto newer = project(2);
  ASSERT_TRUE(runTask(storage.save(older)).ok);
  now += 1000;
  ASSERT_TRUE(runTask(storage.save(newer)).ok);
  // The stamp lands in the caller's shared object, not just in the file.
  EXPECT_EQ(older->updatedAt, 1'700'000'000'000);
  EXPECT_EQ(newer->updatedAt, 1'700'000'001'000);

  auto loaded = runTask(storage.loadAll());
  EXPECT_EQ(ids(loaded), (QStringList{"2", "1"}));
  EXPECT_TRUE(loaded.skipped.isEmpty());
  QFile file(storage.filePath(QStringLiteral("1")));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The object is encoded here after it was stamped, so equal bytes mean the file already carries
  // the new updatedAt.
  EXPECT_EQ(file.readAll(), *older->encode());
  EXPECT_EQ(QFileInfo(storage.filePath("1")).fileName(), QStringLiteral("1.json"));

  // Saving again rewrites the same file with a new stamp; id and creation time stay.
  now += 1000;
  // The clock now stands 2000 ms past the start, while the other project was stamped at 1000, so
  // this save turns the order round.
  ASSERT_TRUE(runTask(storage.save(older)).ok);
  loaded = runTask(storage.loadAll());
  EXPECT_EQ(ids(loaded), (QStringList{"1", "2"}));
  EXPECT_EQ(loaded.projects[0]->createdAt, 1);
  EXPECT_EQ(loaded.projects[0]->updatedAt, 1'700'000'002'000);
}

TEST_F(ProjectStorage, ABadFileIsSkippedAndReportedWithoutHidingTheOthers) {
  BatwaraProjectStorage storage(folder());
  ASSERT_TRUE(runTask(storage.save(project(10))).ok);
  put("11.json", "{not json");
  // Well-formed JSON, but x is the integer 5, and a coordinate must be written as a real such as
  // 5.0.
  put("12.json", R"({"id":"12","name":"x","createdAt":1,"updatedAt":1,"polygon":[{"x":5,"y":1.0}],"cutLines":[]})");
  put("13.json", *project(99)->encode());  // holds another project than its name says
  put("notes.txt", "hello");               // not of the project form: not read at all
  put("14.json.tmp-abc123", "{");          // a write cut short
  // Without its ending this name is just a dot, which is no digit id. The file is therefore passed
  // over, not listed as skipped.
  put("..json", "{");
  QDir().mkpath(folder() + "/15.json");     // a folder is no project

  const auto loaded = runTask(storage.loadAll());
  EXPECT_EQ(ids(loaded), QStringList{"10"});
  QStringList skipped;
  for (const auto& s : loaded.skipped) {
    skipped << s.fileName;
    EXPECT_FALSE(s.reason.isEmpty());
  }
  // Only digit-named files that fail to load are reported, in name order. Project 99 from 13.json
  // shows up under neither id.
  EXPECT_EQ(skipped, (QStringList{"11.json", "12.json", "13.json"}));
  // This field is for a folder that cannot be listed; skipped files leave it empty.
  EXPECT_TRUE(loaded.error.isEmpty());
}

TEST_F(ProjectStorage, AFileThatCannotBeReadIsSkippedAndAFolderThatCannotBeListedIsReported) {
  auto files = BatwaraProjectStorage::FileAccess::disk();
  const auto diskRead = files.read;
  files.read = [diskRead](const QString& path, qint64 max) {
    // The slash in the suffix ties the match to the whole file name; a name like 121.json would
    // not match.
    if (path.endsWith("/21.json")) return BatwaraProjectStorage::ReadResult{false, {}, QStringLiteral("Permission denied")};
    return diskRead(path, max);
  };
  BatwaraProjectStorage storage(folder(), files);
  ASSERT_TRUE(runTask(storage.save(project(20))).ok);
  // Writing still goes to the real disk, so 21.json exists and only reading it fails.
  ASSERT_TRUE(runTask(storage.save(project(21))).ok);
  auto loaded = runTask(storage.loadAll());
  EXPECT_EQ(ids(loaded), QStringList{"20"});
  ASSERT_EQ(loaded.skipped.size(), 1);
  EXPECT_TRUE(loaded.skipped[0].reason.contains("Permission denied"));

  // Failure is told by the return value and the text by the out parameter; that text must reach
  // LoadResult::error unchanged.
  files.list = [](const QString&, QStringList*, QString* error) {
    *error = QStringLiteral("Cannot list");
    return false;
  };
  BatwaraProjectStorage unlisted(folder(), files);
  loaded = runTask(unlisted.loadAll());
  EXPECT_TRUE(loaded.projects.isEmpty());
  EXPECT_EQ(loaded.error, QStringLiteral("Cannot list"));

  // Nothing saved yet: no folder, no error.
  BatwaraProjectStorage empty(home.file("nowhere/batwara_projects"));
  loaded = runTask(empty.loadAll());
  EXPECT_TRUE(loaded.projects.isEmpty());
  EXPECT_TRUE(loaded.error.isEmpty());
}

TEST_F(ProjectStorage, AnIdThatIsNotDigitsNeverBecomesAPath) {
  BatwaraProjectStorage storage(folder());
  auto hostile = project(1);
  // Two steps up from Documents/batwara_projects is the home folder, which is why the check below
  // looks for escape.json there.
  hostile->id = QStringLiteral("../../escape");
  const auto saved = runTask(storage.save(hostile));
  EXPECT_FALSE(saved.ok);
  EXPECT_FALSE(saved.error.isEmpty());
  EXPECT_FALSE(QFile::exists(home.file("escape.json")));
  EXPECT_FALSE(runTask(storage.remove(QStringLiteral("../x"))).ok);
  // A refused id gives an empty path, so callers must test for that before using it.
  EXPECT_TRUE(storage.filePath(QStringLiteral("a/b")).isEmpty());
}

TEST_F(ProjectStorage, DeletingAMissingFileIsNoErrorAndAPendingDeletionStaysOutOfLists) {
  BatwaraProjectStorage storage(folder());
  EXPECT_TRUE(runTask(storage.remove(QStringLiteral("404"))).ok);

  ASSERT_TRUE(runTask(storage.save(project(1))).ok);
  ASSERT_TRUE(runTask(storage.save(project(2))).ok);
  storage.markPendingDeletion(QStringLiteral("2"));
  // The file is still there while the user may undo, but a reload does not bring it back.
  EXPECT_TRUE(QFile::exists(storage.filePath("2")));
  EXPECT_EQ(ids(runTask(storage.loadAll())), QStringList{"1"});
  storage.cancelPendingDeletion(QStringLiteral("2"));
  EXPECT_EQ(ids(runTask(storage.loadAll())).size(), 2);

  // The spy starts after the cancellation above, so it counts only what the removal causes.
  QSignalSpy cancelled(&storage, &BatwaraProjectStorage::pendingDeletionCancelled);
  storage.markPendingDeletion(QStringLiteral("2"));
  ASSERT_TRUE(runTask(storage.remove(QStringLiteral("2"))).ok);
  EXPECT_FALSE(storage.isPendingDeletion(QStringLiteral("2")));
  EXPECT_EQ(cancelled.size(), 0);  // carried out, not cancelled
  EXPECT_FALSE(QFile::exists(storage.filePath("2")));
  EXPECT_EQ(ids(runTask(storage.loadAll())), QStringList{"1"});
}

TEST_F(ProjectStorage, AFailedWriteIsReportedAndANumberJsonCannotHoldIsRefused) {
  auto files = BatwaraProjectStorage::FileAccess::disk();
  // Stands in for a full disk: nothing is written.
  files.write = [](const QString&, const QByteArray&, QString* error) {
    *error = QStringLiteral("No space left on device");
    return false;
  };
  BatwaraProjectStorage storage(folder(), files);
  QStringList announced;
  QObject::connect(&storage, &BatwaraProjectStorage::writeFailed, [&](const QString& e) { announced << e; });
  const auto outcome = runTask(storage.save(project(1)));
  EXPECT_FALSE(outcome.ok);
  EXPECT_EQ(outcome.error, QStringLiteral("No space left on device"));
  // Lets posted events run, so the announcement may come later than the task's own result.
  QCoreApplication::processEvents();
  EXPECT_EQ(announced, QStringList{"No space left on device"});

  BatwaraProjectStorage disk(folder());
  auto broken = project(2);
  broken->polygon.append(QPointF(std::nan(""), 0));
  // A refused save must leave the project as it was, so the old stamp is kept for comparison.
  const qint64 stamp = broken->updatedAt;
  EXPECT_FALSE(runTask(disk.save(broken)).ok);
  EXPECT_EQ(broken->updatedAt, stamp);
  EXPECT_FALSE(QFile::exists(disk.filePath("2")));
}

TEST_F(ProjectStorage, TheCallerDoesNotWaitForTheDiskAndLaterOperationsSeeEarlierWrites) {
  // Starts at zero, so the write blocks until the test releases it.
  std::binary_semaphore release(0);
  std::atomic<bool> writing = false;
  auto files = BatwaraProjectStorage::FileAccess::disk();
  const auto diskWrite = files.write;
  files.write = [&](const QString& path, const QByteArray& data, QString* error) {
    // Set before blocking, so the test knows the write has begun. The waiting loop runs no events,
    // so this must happen on another thread, hence the atomic.
    writing = true;
    release.acquire();  // a very slow disk
    return diskWrite(path, data, error);
  };
  BatwaraProjectStorage storage(folder(), files);
  auto p = project(7);
  bool done = false;
  // A lambda coroutine reaches its captures through the lambda object, so this variable must
  // outlive the task started from it.
  auto save = [&]() -> QCoro::Task<> {
    const auto outcome = co_await storage.save(p);
    EXPECT_TRUE(outcome.ok);
    done = true;
  };
  auto task = save();  // runs up to its wait and returns here
  while (!writing) QThread::msleep(1);
  EXPECT_FALSE(done);
  EXPECT_FALSE(QFile::exists(storage.filePath("7")));
  release.release();
  // A list asked for now runs after the write.
  const auto loaded = runTask(storage.loadAll());
  EXPECT_EQ(ids(loaded), QStringList{"7"});
  // Runs the suspended coroutine to its end, so that done is set before the check.
  runTask(std::move(task));
  EXPECT_TRUE(done);
}

TEST_F(ProjectStorage, AWriteLeftBehindIsOnDiskWhenTheStoreGoes) {
  {
    BatwaraProjectStorage storage(folder());
    // No task is returned to wait on; leaving the scope destroys the storage, and that alone must
    // finish the write.
    storage.saveBehind(project(8));
  }
  EXPECT_TRUE(QFile::exists(folder() + "/8.json"));
}

}  // namespace
