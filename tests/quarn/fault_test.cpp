// Injected I/O failures: a failed write is undone, the file never keeps half a frame, and a
// compaction failing at any step loses nothing.
#include "registry_fixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;
using Op = FaultyFileSystem::Op;

namespace {

// "box" is the default name for open(), so the data file is box.quarn.
class QuarnFaults : public RegistryFixture {
protected:
  QuarnFaults() : RegistryFixture("box") {}
  QStringList damagedFiles() { return QDir(dir).entryList({"*.damaged"}, QDir::Files); }
  // ASSERT_TRUE returns from the function it stands in, so this helper must return void. A failure
  // ends the helper, not the calling test.
  static void appendBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::Append));
    f.write(bytes);
  }
  // What a fresh open of the file shows.
  BoxImpl::Entries onDisk(const QString& name = "box") {
    // Replacing the registry closes the boxes opened from the old one, so box pointers taken
    // before this call can no longer be written through.
    reopenRegistry();
    return open(name)->toMap();
  }
};

}  // namespace

TEST_F(QuarnFaults, FailedAppendIsUndoneWithCompensatingEvents) {
  auto box = open();
  runTask(box->put("k", "old"));
  const auto size = QFileInfo(box->path()).size();
  EventLog log(*box);
  fs->failOn(Op::Write);
  auto put = box->put("k", "new");
  // The value shows at once although its write is going to fail.
  EXPECT_EQ(box->get("k"), Value("new"));
  EXPECT_THROW(runTask(std::move(put)), QuarnError);
  drain(*box);
  EXPECT_EQ(box->get("k"), Value("old"));
  // Listeners were already told of "new", so the undo sends a second event with the old value
  // instead of withdrawing the first.
  EXPECT_EQ(log.events, (std::vector<BoxEvent>{ev("k", "new"), ev("k", "old")}));
  EXPECT_EQ(QFileInfo(box->path()).size(), size);
}

TEST_F(QuarnFaults, PartialWriteIsCutBackSoLaterFramesFollowTheLastGoodOne) {
  for (bool truncateFails : {false, true}) {
    SCOPED_TRACE(truncateFails ? "truncate fails too" : "truncate works");
    const QString name = truncateFails ? "b2" : "b1";
    auto box = open(name);
    runTask(box->put(1, "one"));
    const auto good = box->backend().writeOffset();
    // Seven bytes of the batch reach the file before the write fails, which is less than a whole
    // frame.
    fs->setPartialWriteBytes(7);
    fs->failOn(Op::Write);
    if (truncateFails) fs->failOn(Op::Truncate);
    EXPECT_THROW(runTask(box->putAll({{2, "two"}, {3, "three"}})), QuarnError);
    fs->clearFaults();
    // If the cut fails as well, the seven bytes stay behind the last good frame for now.
    EXPECT_EQ(QFileInfo(box->path()).size(), truncateFails ? good + 7 : good);
    runTask(box->put(4, "four"));
    // The next frame starts at the last good end in both cases, over any leftover bytes. Appending
    // at the end of the file would leave a broken frame in the middle.
    EXPECT_EQ(box->keystore().getNode(4)->value->offset, good);
    EXPECT_EQ(onDisk(name), (BoxImpl::Entries{{1, "one"}, {4, "four"}}));
    // The reopening above found no tail to set aside, so nothing of the failed batch was left.
    EXPECT_TRUE(QDir(dir).entryList({"*.damaged"}).isEmpty());
  }
}

TEST_F(QuarnFaults, WritesIssuedTogetherFailTogetherAndUndoInOrder) {
  auto box = open();
  runTask(box->put("k", "x"));
  fs->failOn(Op::Write);
  auto a = box->put("k", "a");
  auto b = box->put("k", "b");
  auto c = box->put("other", 1);
  EXPECT_THROW(runTask(std::move(a)), QuarnError);
  EXPECT_THROW(runTask(std::move(b)), QuarnError);
  EXPECT_THROW(runTask(std::move(c)), QuarnError);
  // "k" must come back as "x" and not as "a": the undo has to go past both failed values to the
  // last one that was stored.
  EXPECT_EQ(box->toMap(), (BoxImpl::Entries{{"k", "x"}}));
  EXPECT_EQ(box->keystore().pendingTransactions(), 0u);
}

TEST_F(QuarnFaults, CompactionFailingAtAnyStepLosesNothing) {
  struct Step {
    const char* name;
    Op op;
    QString path;
  };
  // The path picks the file whose operation fails, so reading the data and writing the copy can be
  // failed apart.
  const Step steps[] = {
      {"open copy", Op::Open, ".quarnc"},   {"read data", Op::Read, ".quarn"},
      {"write copy", Op::Write, ".quarnc"}, {"sync copy", Op::Sync, ".quarnc"},
      {"rename", Op::Rename, ".quarnc"},    {"sync folder", Op::SyncFolder, ""},
  };
  int n = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    const QString name = QString("c%1").arg(n++);
    auto box = open(name);
    // Thirty puts on five keys leave 25 dead frames, too few to start a compaction by themselves.
    // The one below is thus the first.
    for (int i = 0; i < 30; ++i) runTask(box->put(i % 5, QString(i, 'v')));
    const auto expected = box->toMap();
    fs->failOn(step.op, 0, step.path);
    EXPECT_THROW(runTask(box->compact()), QuarnError);
    fs->clearFaults();
    EXPECT_EQ(box->toMap(), expected);
    runTask(box->put("after", true));  // the box still writes
    // String keys sort after integer keys, so adding "after" at the end matches the order of
    // toMap().
    auto withAfter = expected;
    withAfter.emplace_back("after", true);
    EXPECT_EQ(onDisk(name), withAfter);
  }
}

TEST_F(QuarnFaults, WriteThatReachedTheFileIsNotFailedByItsCompaction) {
  auto box = open();
  // The first put makes the key and the other 60 replace it, which is just at the limit and does
  // not compact yet.
  for (int i = 0; i < 61; ++i) runTask(box->put("k", i));
  fs->failOn(Op::Rename);
  EXPECT_NO_THROW(runTask(box->put("k", "last")));  // the 61st replacement triggers the compaction
  // Shows that the compaction was tried and did fail; without this the test could pass with no
  // fault met.
  EXPECT_GE(fs->failures(), 1);
  EXPECT_EQ(onDisk(), (BoxImpl::Entries{{"k", "last"}}));
}

TEST_F(QuarnFaults, CompactionKeepsWhatAPendingWriteReplaced) {
  auto box = open();
  for (int i = 0; i < 5; ++i) runTask(box->put("k", QString("old%1").arg(i)));
  runTask(box->put("j", "kept"));
  auto compaction = box->compact();
  fs->failOn(Op::Write, 0, ".quarn");  // fails the put below, not the compaction's copy
  auto put = box->put("k", "new");
  auto del = box->deleteKey("j");
  // Memory already has the new value and the deletion while the compaction is still waiting. It
  // must copy the stored frames of "old4" and "kept" all the same, because the undo needs them
  // when both writes fail.
  EXPECT_EQ(box->get("k"), Value("new"));
  runTask(std::move(compaction));
  EXPECT_THROW(runTask(std::move(put)), QuarnError);
  EXPECT_THROW(runTask(std::move(del)), QuarnError);
  EXPECT_EQ(box->get("k"), Value("old4"));
  EXPECT_EQ(box->get("j"), Value("kept"));
  // The restored frames point into the new file: a second compaction copies them right.
  runTask(box->put("k", "old4"));
  // Copies from the offsets that the first compaction and the undo left behind. A stale offset
  // would bring wrong bytes into the new file.
  runTask(box->compact());
  EXPECT_EQ(onDisk(), (BoxImpl::Entries{{"j", "kept"}, {"k", "old4"}}));
}

TEST_F(QuarnFaults, FailedClearChangesNothing) {
  auto box = open();
  runTask(box->putAll({{"a", 1}, {"b", 2}}));
  EventLog log(*box);
  // A clear cuts the file, so a failing truncate stops it. Entries and events must wait for the
  // cut, or memory would be empty while the file is not.
  fs->failOn(Op::Truncate);
  EXPECT_THROW(runTask(box->clear()), QuarnError);
  drain(*box);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(box->length(), 2);
  EXPECT_EQ(onDisk().size(), 2u);
}

TEST_F(QuarnFaults, FailedLockOpenAndLostTailSideFile) {
  fs->failOn(Op::Lock);
  EXPECT_THROW(open(), QuarnError);
  EXPECT_FALSE(quarn->isBoxOpen("box"));
  EXPECT_TRUE(QFile::exists(dir + "/box.lock"));  // not ours to delete: we never held it
  // The fault was met by the first open, so this one gets the lock although the lock file is
  // already there.
  auto box = open();
  runTask(box->put(1, 1));
  runTask(box->close());
  // The damaged tail cannot be saved: the box opens, and the tail stays where it is.
  appendBytes(dir + "/box.quarn", "xx");
  fs->failOn(Op::Open, 0, ".damaged");
  auto reopened = open();
  EXPECT_EQ(reopened->get(1), Value(1));
  // The old box is closed but its offset still tells where the good data ended. The two extra
  // bytes are the "xx" added above.
  EXPECT_EQ(QFileInfo(dir + "/box.quarn").size(), box->backend().writeOffset() + 2);
  EXPECT_TRUE(damagedFiles().isEmpty());
}

TEST_F(QuarnFaults, FullDiskStillOpensABoxWithADamagedTailAndKeepsTheTail) {
  {
    auto box = open();
    runTask(box->put(1, "first"));  // a dead frame, so a compaction has work to do
    runTask(box->putAll({{1, "one"}, {2, "two"}}));
    runTask(box->close());
  }
  appendBytes(dir + "/box.quarn", "damaged!");
  const QByteArray before = fileBytes(dir + "/box.quarn");
  const BoxImpl::Entries both{{1, "one"}, {2, "two"}};
  fs->setDiskFull(true);
  // Opens the box again and again, since each start must leave the tail and the entries as they
  // were and not only the first.
  for (int start = 0; start < 3; ++start) {
    SCOPED_TRACE(start);
    reopenRegistry();
    auto box = open();
    EXPECT_EQ(box->toMap(), both);
    EXPECT_TRUE(box->backend().holdsDamagedTail());
    // Overwriting the tail in place would need no new space: nothing may write over it.
    EXPECT_THROW(runTask(box->put(3, "three")), QuarnError);
    EXPECT_THROW(runTask(box->compact()), QuarnError);
    EXPECT_EQ(box->toMap(), both);
    EXPECT_EQ(fileBytes(dir + "/box.quarn"), before);
    EXPECT_TRUE(damagedFiles().isEmpty()) << damagedFiles().join(", ").toStdString();
  }
  // Space again: the first write keeps the tail aside, cuts it and goes where it was.
  fs->setDiskFull(false);
  auto box = quarn->box("box");
  // The tail "damaged!" is eight bytes long, so this is where the good frames end.
  const auto good = before.size() - 8;
  runTask(box->put(3, "three"));
  EXPECT_FALSE(box->backend().holdsDamagedTail());
  EXPECT_EQ(box->keystore().getNode(3)->value->offset, good);
  ASSERT_EQ(damagedFiles().size(), 1);
  EXPECT_EQ(fileBytes(dir + "/" + damagedFiles()[0]), QByteArray("damaged!"));
  EXPECT_EQ(onDisk(), (BoxImpl::Entries{{1, "one"}, {2, "two"}, {3, "three"}}));
}

TEST_F(QuarnFaults, OnlyTheNewestDamagedTailCopiesAreKept) {
  QDir().mkpath(dir);
  writeFileBytes(dir + "/box.quarn.1.damaged", {});     // an empty copy an earlier version left
  writeFileBytes(dir + "/other.quarn.2.damaged", "o");  // another box's: not ours to delete
  writeFileBytes(dir + "/box.quarn.damaged", "n");      // no time in its name: not one of ours
  // Each round adds a tail after closing, and the next open sets it aside in a file of its own.
  // The open after the loop takes the fifth.
  for (int i = 0; i < 5; ++i) {
    auto box = open();
    runTask(box->put(i, i));
    runTask(box->close());
    appendBytes(dir + "/box.quarn", QByteArray("tail") + QByteArray::number(i));
  }
  auto box = open();
  QStringList kept;
  for (const QString& f : damagedFiles()) kept << QString::fromLatin1(fileBytes(dir + "/" + f));
  kept.sort();
  // Of the copies tail0 to tail4 the three newest stay, and the empty older one is gone too. The
  // other box's file and the one without a time are not counted.
  EXPECT_EQ(kept, (QStringList{"n", "o", "tail2", "tail3", "tail4"}));
  // Cutting off the tails took none of the five entries with them.
  EXPECT_EQ(box->length(), 5);
}

TEST_F(QuarnFaults, WriteErrorsAfterACompactionNameTheDataFile) {
  auto box = open();
  for (int i = 0; i < 10; ++i) runTask(box->put("k", i));
  // The compacted file is written as .quarnc and then renamed, so an error text built from the
  // first name would point to a file that is no longer there.
  runTask(box->compact());
  fs->setDiskFull(true);
  std::string message;
  try {
    runTask(box->put("k", "more"));
  } catch (const QuarnError& e) {
    message = e.what();
  }
  EXPECT_NE(message.find((dir + "/box.quarn failed").toStdString()), std::string::npos) << message;
  EXPECT_EQ(message.find(".quarnc"), std::string::npos) << message;
}
