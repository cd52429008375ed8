// Opening damaged box files: a cut or flipped tail is cut off, and its bytes are kept beside the box.
#include "quarn_test_util.h"

#include "temp_home.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;
using zemlora::test::TempHome;

namespace {

QStringList damagedFiles(const QString& dir) {
  return QDir(dir).entryList({"*.damaged"}, QDir::Files);
}

struct Messages {
  // The handler is a plain function pointer and can't capture, hence the static list. It is shared
  // by all instances, so one at a time is in use and each starts by clearing it.
  static inline QStringList seen;
  QtMessageHandler previous;
  Messages() : previous(qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { seen << m; })) {
    seen.clear();
  }
  ~Messages() { qInstallMessageHandler(previous); }
};

}  // namespace

TEST(QuarnRecovery, CutAtEveryByteOffsetRecoversTheFramePrefix) {
  TempHome home;
  const QString dir = home.file("boxes");
  QByteArray original;
  std::vector<std::int64_t> ends;
  std::vector<BoxImpl::Entries> states;  // contents after each frame
  {
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("cut"));
    states.push_back(box->toMap());
    for (int i = 0; i < 12; ++i) {
      if (i % 4 == 3) {
        // Steps 3, 7 and 11 delete keys 1, 5 and 9, which exist by then, so the file holds 9 puts
        // and 3 delete frames.
        runTask(box->deleteKey(i - 2));
      } else {
        runTask(box->put(i, ValueMap{{"n", i}, {"t", QString(i, 'z')}}));
      }
      // ends[n] is where frame n stops and states[n] the contents before it, since states has one
      // entry more.
      ends.push_back(box->backend().writeOffset());
      states.push_back(box->toMap());
    }
    original = fileBytes(box->path());
  }
  ASSERT_EQ(static_cast<std::int64_t>(original.size()), ends.back());
  for (qsizetype cut = 0; cut <= original.size(); ++cut) {
    SCOPED_TRACE(cut);
    // Side files of the last round have to go too, or the count below would be wrong.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    writeFileBytes(dir + "/cut.quarn", original.left(cut));
    // Counts the frames that fit wholly before the cut. With cut at ends[2] that is 3 and nothing
    // is damaged; one byte further it is still 3, good stays at ends[2] and one byte goes to the
    // side file.
    std::size_t complete = 0;
    while (complete < ends.size() && ends[complete] <= cut) ++complete;
    const std::int64_t good = complete ? ends[complete - 1] : 0;

    Messages messages;
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("cut"));
    EXPECT_EQ(box->toMap(), states[complete]);
    EXPECT_EQ(QFileInfo(dir + "/cut.quarn").size(), good);
    const bool damaged = good != cut;
    EXPECT_EQ(messages.seen.count("Recovering corrupted box."), damaged ? 1 : 0);
    const QStringList side = damagedFiles(dir);
    ASSERT_EQ(side.size(), damaged ? 1 : 0);
    if (damaged) {
      EXPECT_EQ(fileBytes(dir + "/" + side[0]), original.mid(good, cut - good));
    }
    // The next write goes exactly where the valid part ends.
    runTask(box->put("next", 1));
    EXPECT_EQ(box->keystore().getNode("next")->value->offset, good);
  }
}

TEST(QuarnRecovery, FlippedBitsNeverLoadDamagedFrames) {
  TempHome home;
  const QString dir = home.file("boxes");
  QByteArray original;
  std::vector<std::int64_t> ends;
  std::vector<BoxImpl::Entries> states;
  {
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("flip"));
    states.push_back(box->toMap());
    for (int i = 0; i < 5; ++i) {
      runTask(box->put(QString("k%1").arg(i), ValueList{i, 0.5 * i, QString("t%1").arg(i)}));
      ends.push_back(box->backend().writeOffset());
      states.push_back(box->toMap());
    }
    original = fileBytes(box->path());
  }
  for (qsizetype byte = 0; byte < original.size(); ++byte) {
    // Every byte is flipped once, in a bit that moves along with it: byte 10 has bit 2 changed.
    const int bit = static_cast<int>(byte % 8);
    SCOPED_TRACE(byte);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    QByteArray damaged = original;
    damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
    writeFileBytes(dir + "/flip.quarn", damaged);
    // Finds the frame holding the byte; ends are exclusive. A flip in frame 2 leaves states[2],
    // the contents after two frames, and the intact frames behind it are lost too.
    std::size_t frame = 0;
    while (ends[frame] <= byte) ++frame;
    Messages messages;
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("flip"));
    EXPECT_EQ(box->toMap(), states[frame]);
    EXPECT_EQ(messages.seen.count("Recovering corrupted box."), 1);
    EXPECT_EQ(damagedFiles(dir).size(), 1);
  }
}

TEST(QuarnRecovery, EmptyFileOpensQuietly) {
  TempHome home;
  QDir().mkpath(home.file("b"));
  // No bytes means no damage: a file of length zero opens as an empty box, with no message and no
  // side file.
  writeFileBytes(home.file("b/empty.quarn"), {});
  Messages messages;
  QuarnImpl q;
  q.init(home.file("b"));
  auto box = runTask(q.openBox("empty"));
  EXPECT_EQ(box->length(), 0);
  EXPECT_TRUE(messages.seen.isEmpty());
  EXPECT_TRUE(damagedFiles(home.file("b")).isEmpty());
}
