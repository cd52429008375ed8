#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "temp_home.h"

using zemlora::platform::PreferenceStore;

namespace {

QString storePath(const zemlora::test::TempHome& home) { return home.file(QStringLiteral("prefs/preferences.json")); }

}  // namespace

TEST(PreferenceStore, KeepsEveryTypeAcrossARestart) {
  zemlora::test::TempHome home;
  {
    PreferenceStore store(storePath(home));
    EXPECT_TRUE(store.setString("text", QStringLiteral("नमस्ते | ok")));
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
  EXPECT_TRUE(PreferenceStore(storePath(home)).keys().isEmpty());
}

TEST(PreferenceStore, FileIsReadableByTheOwnerAlone) {
  zemlora::test::TempHome home;
  PreferenceStore store(storePath(home));
  store.setString("token-free", "value");
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(storePath(home)).constData(), &info), 0);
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
  const QStringList kept = QDir(home.file("prefs")).entryList({"preferences.json.broken-*"});
  ASSERT_EQ(kept.size(), 1);
  QFile aside(home.file("prefs/" + kept.first()));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), "{\"isHindi\": tru");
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
  store.setBool("isHindi", false);
  const QStringList kept = QDir(home.file("prefs")).entryList({"preferences.json.broken-*"});
  ASSERT_EQ(kept.size(), 1);
  QFile aside(home.file("prefs/" + kept.first()));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_EQ(aside.readAll(), deep);
}

// A process killed at any moment of a write leaves the last complete file, never a torn one.
TEST(PreferenceStore, SurvivesAKillInTheMiddleOfWrites) {
  zemlora::test::TempHome home;
  for (int round = 0; round < 12; ++round) {
    QProcess writer;
    writer.start(QStringLiteral(PREFERENCE_WRITER), {storePath(home)});
    ASSERT_TRUE(writer.waitForStarted());
    QThread::msleep(40 + 13 * round);
    writer.kill();
    writer.waitForFinished();

    PreferenceStore store(storePath(home));
    EXPECT_TRUE(store.lastError().isEmpty()) << qPrintable(store.lastError());
    const auto list = store.getStringList("list");
    const auto count = store.getInt("count");
    if (list && count) {
      EXPECT_GE(list->size(), *count);
    }
  }
  // Temporaries that a kill cut short are cleared when the store opens.
  EXPECT_TRUE(QDir(home.file("prefs")).entryList({"*.tmp-*"}).isEmpty());
}
