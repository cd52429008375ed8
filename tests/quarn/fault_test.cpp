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

class QuarnFaults : public RegistryFixture {
protected:
  QuarnFaults() : RegistryFixture("box") {}
  // What a fresh open of the file shows.
  BoxImpl::Entries onDisk(const QString& name = "box") {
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
  EXPECT_EQ(box->get("k"), Value("new"));
  EXPECT_THROW(runTask(std::move(put)), QuarnError);
  drain(*box);
  EXPECT_EQ(box->get("k"), Value("old"));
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
    fs->setPartialWriteBytes(7);
    fs->failOn(Op::Write);
    if (truncateFails) fs->failOn(Op::Truncate);
    EXPECT_THROW(runTask(box->putAll({{2, "two"}, {3, "three"}})), QuarnError);
    fs->clearFaults();
    EXPECT_EQ(QFileInfo(box->path()).size(), truncateFails ? good + 7 : good);
    runTask(box->put(4, "four"));
    EXPECT_EQ(box->keystore().getNode(4)->value->offset, good);
    EXPECT_EQ(onDisk(name), (BoxImpl::Entries{{1, "one"}, {4, "four"}}));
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
  EXPECT_EQ(box->toMap(), (BoxImpl::Entries{{"k", "x"}}));
  EXPECT_EQ(box->keystore().pendingTransactions(), 0u);
}

TEST_F(QuarnFaults, CompactionFailingAtAnyStepLosesNothing) {
  struct Step {
    const char* name;
    Op op;
    QString path;
  };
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
    for (int i = 0; i < 30; ++i) runTask(box->put(i % 5, QString(i, 'v')));
    const auto expected = box->toMap();
    fs->failOn(step.op, 0, step.path);
    EXPECT_THROW(runTask(box->compact()), QuarnError);
    fs->clearFaults();
    EXPECT_EQ(box->toMap(), expected);
    runTask(box->put("after", true));  // the box still writes
    auto withAfter = expected;
    withAfter.emplace_back("after", true);
    EXPECT_EQ(onDisk(name), withAfter);
  }
}

TEST_F(QuarnFaults, WriteThatReachedTheFileIsNotFailedByItsCompaction) {
  auto box = open();
  for (int i = 0; i < 61; ++i) runTask(box->put("k", i));
  fs->failOn(Op::Rename);
  EXPECT_NO_THROW(runTask(box->put("k", "last")));  // the 61st replacement triggers the compaction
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
  EXPECT_EQ(box->get("k"), Value("new"));
  runTask(std::move(compaction));
  EXPECT_THROW(runTask(std::move(put)), QuarnError);
  EXPECT_THROW(runTask(std::move(del)), QuarnError);
  EXPECT_EQ(box->get("k"), Value("old4"));
  EXPECT_EQ(box->get("j"), Value("kept"));
  // The restored frames point into the new file: a second compaction copies them right.
  runTask(box->put("k", "old4"));
  runTask(box->compact());
  EXPECT_EQ(onDisk(), (BoxImpl::Entries{{"j", "kept"}, {"k", "old4"}}));
}

TEST_F(QuarnFaults, FailedClearChangesNothing) {
  auto box = open();
  runTask(box->putAll({{"a", 1}, {"b", 2}}));
  EventLog log(*box);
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
  auto box = open();
  runTask(box->put(1, 1));
  runTask(box->close());
  // The damaged tail cannot be saved: the open fails rather than cut it silently.
  QFile f(dir + "/box.quarn");
  f.open(QIODevice::Append);
  f.write("xx");
  f.close();
  fs->failOn(Op::Open, 0, ".damaged");
  EXPECT_THROW(open(), QuarnError);
  EXPECT_EQ(QFileInfo(dir + "/box.quarn").size(), box->backend().writeOffset() + 2);
  EXPECT_EQ(open()->get(1), Value(1));
}
