// The files of a box on the real file system: private to the user, and named as they are now.
#include "registry_fixture.h"

#include "quarn/posix_file_system.h"

#include <QDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;
using Op = FaultyFileSystem::Op;

namespace {

int modeOf(const QString& path) {
  struct stat st {};
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  // Drops the file type bits, so results compare directly with values such as 0600; a failed stat
  // gives -1, which matches no mode.
  return static_cast<int>(st.st_mode & 07777);
}

class QuarnFiles : public RegistryFixture {
protected:
  QuarnFiles() : RegistryFixture("chats") {}
  void SetUp() override {
    // The umask belongs to the whole process, hence the restore in TearDown. It is set before the
    // fixture's own SetUp so that it covers files made there too; a file created with 0666 would
    // come out as 0644 and fail the test.
    _umask = ::umask(022);  // the usual setting, under which new files would be readable by all
    RegistryFixture::SetUp();
  }
  void TearDown() override { ::umask(_umask); }

private:
  mode_t _umask = 0;
};

}  // namespace

TEST_F(QuarnFiles, EveryFileOfABoxIsPrivateToTheUser) {
  std::map<QString, int> modes;  // file kind -> mode seen
  // A probe, not a fault: it reads the copy's mode while compaction syncs it, as the copy need not
  // exist afterwards, and returns false so that nothing fails.
  fs->setPredicate([&](Op op, const QString& path) {
    if (op == Op::Sync && path.endsWith(".quarnc")) modes["compaction copy"] = modeOf(path);
    return false;
  });
  auto box = open();
  runTask(box->put("a", "b"));
  runTask(box->put("a", "c"));  // a dead frame: the compaction below has work to do
  modes["data"] = modeOf(dir + "/chats.quarn");
  modes["lock"] = modeOf(dir + "/chats.lock");
  runTask(box->compact());
  runTask(box->close());
  QFile f(dir + "/chats.quarn");
  ASSERT_TRUE(f.open(QIODevice::Append));
  // Four stray bytes after the last frame imitate an interrupted append; the next open has to move
  // them to a .damaged file.
  f.write("torn");
  f.close();
  open();
  const QStringList side = QDir(dir).entryList({"*.damaged"}, QDir::Files);
  ASSERT_EQ(side.size(), 1);
  modes["damaged tail"] = modeOf(dir + "/" + side[0]);
  modes["data after compaction"] = modeOf(dir + "/chats.quarn");
  const std::map<QString, int> expected{{"compaction copy", 0600}, {"data", 0600}, {"lock", 0600},
                                        {"damaged tail", 0600}, {"data after compaction", 0600}};
  EXPECT_EQ(modes, expected);
}

TEST(QuarnPosixFiles, FailuresNameTheFileWhereItIsNow) {
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  PosixFileSystem fs;
  auto h = fs.open("/dev/full", FileSystem::OpenMode::ReadWrite);
  const auto failure = [&] {
    try {
      h->writeAt("x", 1, 0);
    } catch (const QuarnError& e) {
      return std::string(e.what());
    }
    return std::string("no failure");
  };
  EXPECT_NE(failure().find("Writing /dev/full failed: No space left on device"), std::string::npos) << failure();
  // Changes just the name the handle reports: the second write still goes to the device opened
  // above and fails there.
  h->setPath("/boxes/chats.quarn");
  EXPECT_NE(failure().find("Writing /boxes/chats.quarn failed:"), std::string::npos) << failure();
}
