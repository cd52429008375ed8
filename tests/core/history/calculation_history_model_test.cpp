/*
 * Checks how a history entry turns into stored JSON text and back, and how its time is written,
 * read and shown. toJsonText() and fromJson() form a round trip; isoText() and parseIsoText() do
 * the same for the time, with microseconds carried beside the QDateTime, which holds milliseconds
 * only. Reading is strict: an entry of the wrong form gives no value and an error text instead of
 * a half-filled entry.
 */
#include <gtest/gtest.h>

#include "core/history/calculation_history_model.h"

using zemlora::CalculationHistoryModel;
using Json = nlohmann::ordered_json;

namespace {

Json parse(const char* text) { return Json::parse(text); }

TEST(CalculationHistoryModel, StoredTextHasTheKeysInOrderCompactAndUnescaped) {
  CalculationHistoryModel entry;
  entry.screenName = QStringLiteral("आयत क्षेत्रफल");
  entry.inputs = {QStringLiteral("आयत 1: लंबाई=12, चौड़ाई=10")};
  entry.results = {QStringLiteral("कुल क्षेत्रफल: 120.00 sq.ft")};
  entry.timestamp = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 0, 0));
  // The stored form is compared byte for byte: keys in this order, no spaces, Hindi as plain UTF-8
  // rather than escapes, and batwaraRaw written as null when unset.
  EXPECT_EQ(entry.toJsonText(),
            "{\"screenName\":\"आयत क्षेत्रफल\",\"inputs\":[\"आयत 1: लंबाई=12, चौड़ाई=10\"],"
            "\"results\":[\"कुल क्षेत्रफल: 120.00 sq.ft\"],\"timestamp\":\"2025-03-05T14:07:00.000\","
            "\"batwaraRaw\":null}");
}

TEST(CalculationHistoryModel, TimestampTexts) {
  const QDateTime t(QDate(2025, 3, 5), QTime(9, 8, 7, 45));
  EXPECT_EQ(CalculationHistoryModel::isoText(t), "2025-03-05T09:08:07.045");
  EXPECT_EQ(CalculationHistoryModel::isoText(t, 123), "2025-03-05T09:08:07.045123");

  int micros = -1;
  auto parsed = CalculationHistoryModel::parseIsoText(QStringLiteral("2025-03-05T09:08:07.045123"), &micros);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(*parsed, t);
  EXPECT_EQ(parsed->timeSpec(), Qt::LocalTime);
  EXPECT_EQ(micros, 123);

  // A zone designator gives the instant in UTC.
  parsed = CalculationHistoryModel::parseIsoText(QStringLiteral("2025-03-05T14:07:00+05:30"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->timeSpec(), Qt::UTC);
  // 14:07 less the offset of 5:30 is 08:37.
  EXPECT_EQ(parsed->time(), QTime(8, 37));
  // A space may replace the T, and the seconds may be left out.
  parsed = CalculationHistoryModel::parseIsoText(QStringLiteral("2025-03-05 14:07Z"));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->time(), QTime(14, 7));

  // Month 13, 30 February and hour 25 must be refused, not rolled over into the next year, month
  // or day. The last text is a valid time with a trailing word, so the whole text has to match.
  for (const char* bad : {"", "yesterday", "2025-13-01T00:00:00", "2025-02-30T00:00:00", "2025-03-05T25:00:00",
                          "2025-03-05T14:07:00.000 local"})
    EXPECT_FALSE(CalculationHistoryModel::parseIsoText(QString::fromUtf8(bad))) << bad;
}

TEST(CalculationHistoryModel, DisplayTime) {
  struct Case { QTime time; const char* text; };
  const Case cases[] = {
      {QTime(14, 7), "05 Mar 2025  -  2:07 PM"},
      {QTime(0, 0), "05 Mar 2025  -  12:00 AM"},
      {QTime(12, 0), "05 Mar 2025  -  12:00 PM"},
      {QTime(9, 5), "05 Mar 2025  -  9:05 AM"},
      {QTime(23, 59), "05 Mar 2025  -  11:59 PM"},
  };
  // Hour 0 shows as 12 AM and 14 as 14 - 12 = 2 PM. The day is padded to two digits, the hour is
  // not.
  for (const Case& c : cases)
    EXPECT_EQ(CalculationHistoryModel::formatTimestamp(QDateTime(QDate(2025, 3, 5), c.time)), QString::fromUtf8(c.text));
  EXPECT_EQ(CalculationHistoryModel::formatTimestamp(QDateTime(QDate(2024, 12, 31), QTime(1, 0))),
            "31 Dec 2024  -  1:00 AM");
}

TEST(CalculationHistoryModel, RoundTripKeepsEveryField) {
  CalculationHistoryModel entry;
  entry.screenName = QStringLiteral("Batwara");
  entry.inputs = {};
  entry.results = {QStringLiteral("a"), QStringLiteral("b")};
  entry.timestamp = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5, 6));
  // A value below 100 shows that leading zeros count: 7 must not come back as 700.
  entry.timestampMicros = 7;
  entry.batwaraRaw = parse(R"({"total_area":10,"plots":[]})");
  const auto back = CalculationHistoryModel::fromJson(Json::parse(entry.toJsonText()));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->screenName, entry.screenName);
  EXPECT_EQ(back->inputs, entry.inputs);
  EXPECT_EQ(back->results, entry.results);
  EXPECT_EQ(back->timestamp, entry.timestamp);
  // QDateTime equality cannot see microseconds, so they need a check of their own.
  EXPECT_EQ(back->timestampMicros, 7);
  EXPECT_EQ(back->batwaraRaw, entry.batwaraRaw);
  EXPECT_TRUE(back->isPartitionEntry());
}

TEST(CalculationHistoryModel, MissingOrNullBatwaraRawReadAlike) {
  const auto missing = CalculationHistoryModel::fromJson(
      parse(R"({"screenName":"Batwara","inputs":[],"results":[],"timestamp":"2025-03-05T14:07:00.000"})"));
  const auto null = CalculationHistoryModel::fromJson(
      parse(R"({"screenName":"Batwara","inputs":[],"results":[],"timestamp":"2025-03-05T14:07:00.000","batwaraRaw":null})"));
  ASSERT_TRUE(missing && null);
  EXPECT_FALSE(missing->batwaraRaw);
  EXPECT_FALSE(null->batwaraRaw);
  // The screen name is "Batwara" in both texts, yet without batwaraRaw the entry is no partition:
  // the name alone does not decide.
  EXPECT_FALSE(missing->isPartitionEntry());
}

TEST(CalculationHistoryModel, RejectsEntriesOfAnotherForm) {
  // After the bare array, each text departs from a valid entry in one field, so a wrongly accepted
  // one points at that field's check. The last shows that an array will not do for batwaraRaw,
  // although null will.
  const char* cases[] = {
      R"([])",
      R"({"inputs":[],"results":[],"timestamp":"2025-03-05T14:07:00.000"})",
      R"({"screenName":5,"inputs":[],"results":[],"timestamp":"2025-03-05T14:07:00.000"})",
      R"({"screenName":"x","inputs":"a","results":[],"timestamp":"2025-03-05T14:07:00.000"})",
      R"({"screenName":"x","inputs":[1],"results":[],"timestamp":"2025-03-05T14:07:00.000"})",
      R"({"screenName":"x","inputs":[],"timestamp":"2025-03-05T14:07:00.000"})",
      R"({"screenName":"x","inputs":[],"results":[],"timestamp":12})",
      R"({"screenName":"x","inputs":[],"results":[],"timestamp":"soon"})",
      R"({"screenName":"x","inputs":[],"results":[],"timestamp":"2025-03-05T14:07:00.000","batwaraRaw":[]})",
  };
  for (const char* text : cases) {
    QString error;
    EXPECT_FALSE(CalculationHistoryModel::fromJson(parse(text), &error)) << text;
    EXPECT_FALSE(error.isEmpty()) << text;
  }
}

}  // namespace
