/*
 * Checks the saved calculation history on a real preference file in a temporary home.
 * saveCalculation() puts the entry's JSON text at the front of the string list under
 * "calculation_history"; loadAllHistory() decodes that list in order and counts what it cannot
 * read; clearHistory() removes the key. Tests that need the file itself run flush() to its end and
 * then open a second PreferenceStore on the same path, which has nothing but the file to read.
 */
#include <gtest/gtest.h>

#include "platform/preference_store.h"
#include "core/history/history_storage.h"
#include "temp_home.h"

using zemlora::CalculationHistoryModel;
using zemlora::HistoryStorage;
using zemlora::platform::PreferenceStore;

namespace {

// minute goes straight into QTime(14, minute), so it must stay within 0 to 59 to give a valid
// time.
CalculationHistoryModel entryNamed(const QString& name, int minute = 0) {
  CalculationHistoryModel entry;
  entry.screenName = name;
  entry.inputs = {QStringLiteral("in")};
  entry.results = {QStringLiteral("Total Area: 0.00 sq.ft")};
  entry.timestamp = QDateTime(QDate(2025, 3, 5), QTime(14, minute));
  return entry;
}

class HistoryStorageTest : public ::testing::Test {
protected:
  // home comes first because store's path is taken from it; members are destroyed in reverse, so
  // the store is gone before its home.
  zemlora::test::TempHome home;
  PreferenceStore store{home.file(QStringLiteral("prefs.json"))};
};

TEST_F(HistoryStorageTest, SavesNewestFirstAndSurvivesReopening) {
  EXPECT_TRUE(HistoryStorage::loadAllHistory(store).entries.isEmpty());
  ASSERT_TRUE(HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("first"))));
  ASSERT_EQ(store.getStringList(QStringLiteral("calculation_history"))->size(), 1);
  ASSERT_TRUE(HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("second"))));
  ASSERT_TRUE(HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("second"))));  // duplicates stay

  ASSERT_TRUE(zemlora::test::runTask(store.flush()));
  PreferenceStore reopened(store.filePath());
  const auto loaded = HistoryStorage::loadAllHistory(reopened);
  // ASSERT, not EXPECT: the indexing below needs three entries.
  ASSERT_EQ(loaded.entries.size(), 3);
  EXPECT_EQ(loaded.skipped, 0);
  EXPECT_EQ(loaded.entries[0].screenName, "second");
  EXPECT_EQ(loaded.entries[2].screenName, "first");
}

TEST_F(HistoryStorageTest, AnUndecodableEntryIsSkippedAndCounted) {
  HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("old")));
  // The list is copied, changed and set back by hand, since saveCalculation() takes an entry and
  // not a raw text.
  QStringList texts = *store.getStringList(QStringLiteral("calculation_history"));
  texts.prepend(QStringLiteral("{not json"));
  texts.prepend(QStringLiteral(R"({"screenName":"x","inputs":[],"results":[],"timestamp":"later"})"));
  texts.prepend(QStringLiteral("[1,2]"));
  // Copying a partition result nested this deep would exhaust the stack.
  texts.prepend(QStringLiteral(R"({"screenName":"Batwara","inputs":[],"results":[],"timestamp":"2025-03-05T14:00:00.000","batwaraRaw":{"a":)") +
                QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']')) + QStringLiteral("}}"));
  store.setStringList(QStringLiteral("calculation_history"), texts);
  // A save on top of the damaged list must only add: 1 old + 4 bad + 1 new = 6 texts, of which 2
  // decode.
  HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("new")));

  const auto loaded = HistoryStorage::loadAllHistory(store);
  EXPECT_EQ(loaded.skipped, 4);
  ASSERT_EQ(loaded.entries.size(), 2);
  EXPECT_EQ(loaded.entries[0].screenName, "new");
  EXPECT_EQ(loaded.entries[1].screenName, "old");
  // Saving kept the undecodable texts: nothing is thrown away behind the user's back.
  EXPECT_EQ(store.getStringList(QStringLiteral("calculation_history"))->size(), 6);
}

TEST_F(HistoryStorageTest, ClearRemovesTheKey) {
  HistoryStorage::saveCalculation(store, entryNamed(QStringLiteral("a")));
  ASSERT_TRUE(HistoryStorage::clearHistory(store));
  // The key itself goes, rather than staying with an empty list.
  EXPECT_FALSE(store.contains(QStringLiteral("calculation_history")));
  EXPECT_TRUE(HistoryStorage::loadAllHistory(store).entries.isEmpty());
  EXPECT_TRUE(HistoryStorage::clearHistory(store));  // clearing an empty history is fine
}

TEST_F(HistoryStorageTest, HindiEntriesStayAsSaved) {
  CalculationHistoryModel entry = entryNamed(QStringLiteral("हेरॉन त्रिभुज"));
  entry.results = {QStringLiteral("त्रिभुज 1: 6.00 sq.ft")};
  HistoryStorage::saveCalculation(store, entry);
  // Looks at the raw stored text: escaped characters would still load correctly but fail here.
  EXPECT_TRUE(store.getStringList(QStringLiteral("calculation_history"))->first().contains(QStringLiteral("हेरॉन")));
  ASSERT_TRUE(zemlora::test::runTask(store.flush()));
  const auto loaded = HistoryStorage::loadAllHistory(PreferenceStore(store.filePath()));
  ASSERT_EQ(loaded.entries.size(), 1);
  EXPECT_EQ(loaded.entries[0].screenName, entry.screenName);
  EXPECT_EQ(loaded.entries[0].results, entry.results);
}

TEST_F(HistoryStorageTest, ThousandsOfEntriesLoadWhole) {
  QStringList texts;
  for (int i = 0; i < 3000; ++i) {
    // Entry 2999 gets minute 2999 % 60 = 59. The texts are appended, not saved one by one at the
    // front, so index and name agree and 2999 comes last.
    const std::string text = entryNamed(QString::number(i), i % 60).toJsonText();
    texts.append(QString::fromStdString(text));
  }
  store.setStringList(QStringLiteral("calculation_history"), texts);
  ASSERT_TRUE(zemlora::test::runTask(store.flush()));
  const auto loaded = HistoryStorage::loadAllHistory(PreferenceStore(store.filePath()));
  ASSERT_EQ(loaded.entries.size(), 3000);
  EXPECT_EQ(loaded.entries[2999].screenName, "2999");
}

}  // namespace
