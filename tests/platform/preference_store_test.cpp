/*
 * Drives PreferenceStore through a file in a temporary home and checks both what the store answers
 * and what reaches the disk. Changes are visible in memory at once; a turn of the event loop or a
 * flush hands them to a writer thread. WatchedDisk replaces the write function so a test can count
 * writes, fail them, or stop one midway and change the store meanwhile. Restarts are played by
 * opening a second store on the same path, and crashes by killing a separate writer process.
 */
#include <sys/stat.h>

#include <atomic>
#include <mutex>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSemaphore>
#include <QThread>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "temp_home.h"

using zemlora::platform::PreferenceStore;
using zemlora::test::runTask;

namespace {

QString storePath(const zemlora::test::TempHome& home) { return home.file(QStringLiteral("prefs/preferences.json")); }

// A file that cannot be opened and an empty file both give empty bytes, so callers compare with
// the exact content they expect.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  // A failed ASSERT leaves only this helper; the calling test goes on and fails later as well.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// The disk, with every write counted and, on request, held back or failed. Writes run on the
// store's writer thread.
struct WatchedDisk {
  // Counts attempts, including those that are then failed on request, since it goes up before
  // either switch is looked at.
  std::atomic<int> writes{0};
  std::atomic<bool> failing{false};
  std::atomic<bool> holding{false};
  // The writer releases entered when it reaches a held write, then blocks on release until the
  // test lets it go.
  QSemaphore entered, release;
  // Guards written, which the writer thread appends to while a test may read it.
  std::mutex mutex;
  QList<QByteArray> written;

  // The returned function keeps a pointer to this object, so the WatchedDisk must outlive the
  // store. The tests declare it first, which destroys it last, after the store's final write.
  PreferenceStore::FileAccess access() {
    PreferenceStore::FileAccess files = PreferenceStore::FileAccess::disk();
    files.write = [this, disk = files.write](const QString& path, const QByteArray& data, QString* error) {
      ++writes;
      // The switch is read once per write. A test must clear holding before it releases the
      // semaphore, or the next write could stop here again with nobody to wake it.
      if (holding) {
        entered.release();
        release.acquire();
      }
      if (failing) {
        *error = QStringLiteral("No space left on device");
        return false;
      }
      std::lock_guard lock(mutex);
      // Recorded before the real write, so the list shows what the store handed over, in order.
      written << data;
      return disk(path, data, error);
    };
    return files;
  }
};

// Runs the event loop until `done` holds or a few seconds passed.
template <class Done>
bool spinUntil(Done done) {
  // Each pass sleeps at least 1 ms and handles events for about 10 ms at most, so 500 passes end
  // after roughly five seconds even if the condition never holds.
  for (int i = 0; i < 500 && !done(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(1);
  }
  return done();
}

}  // namespace

TEST(PreferenceStore, KeepsEveryTypeAcrossARestart) {
  zemlora::test::TempHome home;
  {
    // The inner scope ends the first store without a flush, so its destructor has to get the
    // values to disk before the second store reads them.
    PreferenceStore store(storePath(home));
    EXPECT_TRUE(store.setString("text", QStringLiteral("नमस्ते | ok")));
    // This is 2^53 + 1, which a double cannot hold: a store that passed integers through double
    // would give back 9007199254740992.
    EXPECT_TRUE(store.setInt("int", 9007199254740993LL));
    EXPECT_TRUE(store.setDouble("real", 5.0));
    EXPECT_TRUE(store.setBool("flag", true));
    EXPECT_TRUE(store.setStringList("list", {"a", "", "c"}));
  }
  PreferenceStore store(storePath(home));
  EXPECT_EQ(store.getString("text"), QStringLiteral("नमस्ते | ok"));
  EXPECT_EQ(store.getInt("int"), 9007199254740993LL);
  EXPECT_EQ(store.getDouble("real"), 5.0);
  EXPECT_EQ(store.getBool("flag"), true);
  EXPECT_EQ(store.getStringList("list"), (QStringList{"a", "", "c"}));
  // Keys come back in the order they were first set, also after the file was read again.
  EXPECT_EQ(store.keys(), (QStringList{"text", "int", "real", "flag", "list"}));
}

TEST(PreferenceStore, AValueOfAnotherTypeReadsAsAbsent) {
  zemlora::test::TempHome home;
  PreferenceStore store(storePath(home));
  store.setDouble("real", 2.5);
  store.setString("text", "1");
  EXPECT_FALSE(store.getInt("real").has_value());  // a real is not a whole number
  EXPECT_FALSE(store.getBool("text").has_value());
  EXPECT_FALSE(store.getStringList("text").has_value());
  EXPECT_FALSE(store.getString("missing").has_value());
  store.setInt("whole", 3);
  EXPECT_EQ(store.getDouble("whole"), 3.0);  // whole numbers read as reals
}

TEST(PreferenceStore, RemoveAndClear) {
  zemlora::test::TempHome home;
  PreferenceStore store(storePath(home));
  store.setBool("a", true);
  store.setBool("b", false);
  store.remove("a");
  EXPECT_FALSE(store.contains("a"));
  EXPECT_TRUE(store.contains("b"));
  store.clear();
  EXPECT_TRUE(store.keys().isEmpty());
  // The first store is still alive here, so without the flush the second one could read the file
  // before the cleared state is in it.
  ASSERT_TRUE(runTask(store.flush()));
  EXPECT_TRUE(PreferenceStore(storePath(home)).keys().isEmpty());
}

TEST(PreferenceStore, FileIsReadableByTheOwnerAlone) {
  zemlora::test::TempHome home;
  PreferenceStore store(storePath(home));
  store.setString("token-free", "value");
  ASSERT_TRUE(runTask(store.flush()));
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(storePath(home)).constData(), &info), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: read and write for
  // the owner, nothing for group and others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(PreferenceStore, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  zemlora::test::TempHome home;
  QDir().mkpath(home.file("prefs"));
  QFile file(storePath(home));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("{\"isHindi\": tru");
  file.close();

  PreferenceStore store(storePath(home));
  EXPECT_TRUE(store.keys().isEmpty());
  EXPECT_FALSE(store.lastError().isEmpty());
  // The name ends in a varying part, hence the pattern. Exactly one match means the damaged file
  // was set aside once, and the bytes compared below show that it was not altered.
  const QStringList kept = QDir(home.file("prefs")).entryList({"preferences.json.broken-*"});
  ASSERT_EQ(kept.size(), 1);
  QFile aside(home.file("prefs/" + kept.first()));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), "{\"isHindi\": tru");
}

TEST(PreferenceStore, ChangesAreInMemoryAtOnceAndInTheFileAfterAFlush) {
  zemlora::test::TempHome home;
  WatchedDisk disk;
  PreferenceStore store(storePath(home), disk.access());
  QSignalSpy changed(&store, &PreferenceStore::changed);
  store.setString("calc_expression", "12+");
  store.setString("calc_result", "");
  store.setStringList("calc_history", {"1+1 = 2"});
  // Nothing waited for the disk: the values and their announcements are there, the file is not.
  EXPECT_EQ(store.getString("calc_expression"), "12+");
  EXPECT_EQ(changed.count(), 3);
  // No event has been processed since the first change, so the store has had no chance to start a
  // write. Running the event loop before this line would break the expectation.
  EXPECT_EQ(disk.writes, 0);
  EXPECT_FALSE(QFile::exists(storePath(home)));

  ASSERT_TRUE(runTask(store.flush()));
  EXPECT_EQ(disk.writes, 1);  // the three changes of one turn went into one write
  EXPECT_EQ(readAll(storePath(home)), R"({"calc_expression":"12+","calc_result":"","calc_history":["1+1 = 2"]})");
  EXPECT_TRUE(runTask(store.flush()));  // nothing left to write: at once
  EXPECT_EQ(disk.writes, 1);
}

TEST(PreferenceStore, ChangesDuringAWriteGoIntoOneMoreWrite) {
  zemlora::test::TempHome home;
  WatchedDisk disk;
  // Set before the first change, so that the very first write is the one that stops.
  disk.holding = true;
  PreferenceStore store(storePath(home), disk.access());
  store.setInt("count", 0);
  QCoreApplication::processEvents();  // the write starts and is held on the writer thread
  // Once this succeeds, the writer thread is inside the write with the content {"count":0};
  // changes made from here on can only go into a later one.
  ASSERT_TRUE(disk.entered.tryAcquire(1, 5000));

  for (int i = 1; i <= 50; ++i) {
    store.setInt("count", i);
    // Gives the store an opportunity to start another write after each change; it must not take it
    // while one is under way.
    QCoreApplication::processEvents();
  }
  bool flushed = false;
  // The lambda captures nothing and takes references as parameters, because a coroutine's captures
  // live in the lambda object, which is gone after this statement while the coroutine is still
  // suspended. The store and flushed outlive it.
  auto waiting = [](PreferenceStore& s, bool& done) -> QCoro::Task<void> {
    done = co_await s.flush();
  }(store, flushed);
  QCoreApplication::processEvents();
  // An awaited write is not done before the disk is.
  EXPECT_FALSE(flushed);
  // Cleared before the release, so the second write, holding count 50, passes straight through.
  disk.holding = false;
  disk.release.release();
  ASSERT_TRUE(spinUntil([&] { return flushed; }));
  EXPECT_EQ(disk.writes, 2);  // the held one, then one for all fifty changes
  EXPECT_EQ(readAll(storePath(home)), R"({"count":50})");
}

TEST(PreferenceStore, AFailedWriteIsReportedAndTriedAgainLater) {
  zemlora::test::TempHome home;
  WatchedDisk disk;
  disk.failing = true;
  PreferenceStore store(storePath(home), disk.access());
  QSignalSpy written(&store, &PreferenceStore::written);
  store.setBool("isHindi", true);
  EXPECT_FALSE(runTask(store.flush()));
  EXPECT_EQ(store.lastError(), "No space left on device");
  EXPECT_EQ(store.getBool("isHindi"), true);  // memory keeps the change for this run
  // The one failed attempt announces itself once, with false as its argument; the store does not
  // keep retrying by itself within this flush.
  ASSERT_EQ(written.count(), 1);
  EXPECT_EQ(written.first().first().toBool(), false);

  disk.failing = false;
  // No value was changed since the failure, so the store must still regard the earlier change as
  // unsaved for this flush to write anything.
  EXPECT_TRUE(runTask(store.flush()));  // flushing again tries again
  EXPECT_EQ(readAll(storePath(home)), R"({"isHindi":true})");
}

TEST(PreferenceStore, PrependingToAListKeepsWhatAWriteUnderWayHolds) {
  zemlora::test::TempHome home;
  WatchedDisk disk;
  PreferenceStore store(storePath(home), disk.access());
  store.prependToStringList("missing", "a");
  store.setString("text", "not a list");
  store.prependToStringList("text", "b");  // as reading it would give no list: a new one
  EXPECT_EQ(store.getStringList("missing"), QStringList{"a"});
  EXPECT_EQ(store.getStringList("text"), QStringList{"b"});

  // The earlier changes have not been handed to the writer yet, as no event was processed; they go
  // out in the same held write as the history list.
  disk.holding = true;
  store.setStringList("history", {"2", "1"});
  QCoreApplication::processEvents();
  ASSERT_TRUE(disk.entered.tryAcquire(1, 5000));  // the writer holds the list…
  store.prependToStringList("history", "3");      // …and the change does not reach into it
  EXPECT_EQ(store.getStringList("history"), (QStringList{"3", "2", "1"}));
  disk.holding = false;
  disk.release.release();
  ASSERT_TRUE(runTask(store.flush()));
  // The writer thread fills written under this mutex, so reading it takes the same lock.
  std::lock_guard lock(disk.mutex);
  ASSERT_EQ(disk.written.size(), 2);
  // Only the end is compared because the keys missing and text come first in the file. The first
  // write must still show the two-entry list although the prepend happened while it was held.
  EXPECT_TRUE(disk.written[0].endsWith(R"("history":["2","1"]})"));
  EXPECT_TRUE(disk.written[1].endsWith(R"("history":["3","2","1"]})"));
}

TEST(PreferenceStore, PendingChangesAreWrittenWhenTheStoreGoes) {
  zemlora::test::TempHome home;
  WatchedDisk disk;
  {
    PreferenceStore store(storePath(home), disk.access());
    store.setInt("a", 1);
    QCoreApplication::processEvents();  // one write under way…
    store.setInt("b", 2);               // …and one change after it
  }
  // The destructor has run, so both values must be there without any flush by the caller.
  EXPECT_EQ(readAll(storePath(home)), R"({"a":1,"b":2})");
  // One write may carry a and a second one b; a third would mean that unchanged content was
  // written again.
  EXPECT_LE(disk.writes, 2);
}

TEST(PreferenceStore, ValuesOfOtherFormsAreWrittenBackAsTheyWere) {
  zemlora::test::TempHome home;
  // The object and the mixed list have no getter of their own, and big is 2^64 - 1, beyond a
  // signed 64-bit integer. Reading them as another type gives nothing, yet saving an unrelated key
  // must keep each of them, including 5.0 not turning into 5.
  const QByteArray stored =
      R"({"custom":{"k":[1,{"x":null}]},"big":18446744073709551615,"mixed":[1,"a"],"empty":[],"real":5.0,"neg":-7})";
  writeFile(storePath(home), stored);
  PreferenceStore store(storePath(home));
  EXPECT_EQ(store.getStringList("empty"), QStringList());
  EXPECT_FALSE(store.getStringList("mixed").has_value());
  EXPECT_FALSE(store.getInt("big").has_value());
  EXPECT_EQ(store.getDouble("real"), 5.0);
  EXPECT_EQ(store.getDouble("neg"), -7.0);
  store.setBool("isHindi", false);
  ASSERT_TRUE(runTask(store.flush()));
  QByteArray expected = stored;
  // Drops the closing brace so the new key can be appended: the file should end in
  // "neg":-7,"isHindi":false} with everything before it byte for byte the same.
  expected.chop(1);
  EXPECT_EQ(readAll(storePath(home)), expected + R"(,"isHindi":false})");
}

TEST(PreferenceStore, AFileThatCannotBeReadIsNeverReplaced) {
  zemlora::test::TempHome home;
  const QByteArray stored = R"({"isHindi":true,"calculation_history":["{}"]})";
  writeFile(storePath(home), stored);
  WatchedDisk disk;
  // Keeps the counting write and replaces only the read, so a write attempt would show up in
  // disk.writes.
  PreferenceStore::FileAccess files = disk.access();
  // As for a file of another user: it is there, and reading it is refused.
  files.read = [](const QString&) {
    return PreferenceStore::ReadResult{PreferenceStore::ReadResult::Unreadable, {}, QStringLiteral("Permission denied")};
  };
  {
    PreferenceStore store(storePath(home), files);
    EXPECT_FALSE(store.isSaving());
    EXPECT_TRUE(store.lastError().contains("Permission denied")) << qPrintable(store.lastError());
    EXPECT_TRUE(store.keys().isEmpty());
    store.setBool("isHindi", false);  // the run goes on in memory
    EXPECT_EQ(store.getBool("isHindi"), false);
    // Reports false even though no write is attempted, so a caller is not told that the change was
    // saved.
    EXPECT_FALSE(runTask(store.flush()));
    EXPECT_FALSE(store.flushNow());
  }
  // Checked after the store is destroyed, which covers the write a destructor would otherwise make
  // for the pending change.
  EXPECT_EQ(disk.writes, 0);
  EXPECT_EQ(readAll(storePath(home)), stored);
  // The original is the sole file: an unreadable file is not renamed to a broken copy as a damaged
  // one is, and no temporary is left.
  EXPECT_EQ(QDir(home.file("prefs")).entryList(QDir::Files), QStringList{"preferences.json"});
}

TEST(PreferenceStore, ReadingTellsAMissingFileFromOneThatCannotBeRead) {
  zemlora::test::TempHome home;
  const auto read = PreferenceStore::FileAccess::disk().read;
  EXPECT_EQ(read(storePath(home)).status, PreferenceStore::ReadResult::Missing);
  QDir().mkpath(storePath(home));  // a folder where the file should be cannot be read as one
  const auto folder = read(storePath(home));
  EXPECT_EQ(folder.status, PreferenceStore::ReadResult::Unreadable);
  EXPECT_FALSE(folder.error.isEmpty());
  // The folder has to go before writeFile can create a file under the same name.
  QDir().rmdir(storePath(home));
  writeFile(storePath(home), "{}");
  const auto file = read(storePath(home));
  EXPECT_EQ(file.status, PreferenceStore::ReadResult::Read);
  EXPECT_EQ(file.bytes, "{}");
}

// A value nested this deep would exhaust the stack when the store writes the file again.
TEST(PreferenceStore, AFileNestedTooDeepIsKeptAsideLikeADamagedOne) {
  zemlora::test::TempHome home;
  QDir().mkpath(home.file("prefs"));
  const QByteArray deep = "{\"isHindi\": true, \"x\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + "}";
  QFile file(storePath(home));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(deep);
  file.close();

  PreferenceStore store(storePath(home));
  EXPECT_TRUE(store.keys().isEmpty());
  EXPECT_FALSE(store.lastError().isEmpty());
  // A change after the damaged file was moved must leave the kept copy alone, which the comparison
  // with deep confirms.
  store.setBool("isHindi", false);
  const QStringList kept = QDir(home.file("prefs")).entryList({"preferences.json.broken-*"});
  ASSERT_EQ(kept.size(), 1);
  QFile aside(home.file("prefs/" + kept.first()));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), deep);
}

// A process killed at any moment of a write leaves a complete file holding at least every change
// whose write it had seen finish, never a torn one.
TEST(PreferenceStore, SurvivesAKillInTheMiddleOfWrites) {
  zemlora::test::TempHome home;
  // Carried over from round to round, because each writer continues from the stored list: what one
  // round acknowledged must still be there after later kills.
  qint64 acknowledged = 0;
  for (int round = 0; round < 12; ++round) {
    QProcess writer;
    writer.start(QStringLiteral(PREFERENCE_WRITER), {storePath(home)});
    ASSERT_TRUE(writer.waitForStarted());
    // The delay grows from 40 ms to 183 ms over the twelve rounds, so the kills land at different
    // points of the writer's work.
    QThread::msleep(40 + 13 * round);
    writer.kill();
    writer.waitForFinished();
    const QList<QByteArray> lines = writer.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines)
      if (!line.isEmpty()) acknowledged = std::max(acknowledged, line.toLongLong());

    PreferenceStore store(storePath(home));
    EXPECT_TRUE(store.lastError().isEmpty()) << qPrintable(store.lastError());
    const auto list = store.getStringList("list");
    const auto count = store.getInt("count");
    // The stored count may be higher than the acknowledged one, since a kill can fall after the
    // file is in place but before the number is printed. It must not be lower.
    EXPECT_GE(count.value_or(0), acknowledged) << "round " << round;
    if (list && count) {
      // The writer sets the list before the count, so a file holding only the first of the two
      // changes has a longer list, not a shorter one.
      EXPECT_GE(list->size(), *count);
    }
  }
  // Without this, writers that were killed before finishing a single write would let the loop pass
  // while comparing with zero.
  EXPECT_GT(acknowledged, 0);
  // Temporaries that a kill cut short are cleared when the store opens.
  EXPECT_TRUE(QDir(home.file("prefs")).entryList({"*.tmp-*"}).isEmpty());
}
