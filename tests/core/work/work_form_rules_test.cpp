/*
 * Checks the rules for the work form, for reading stored records and for ordering the work list,
 * with no backend and no saved state. The form tests start from one filled form, or from a JSON
 * record turned into form values, and follow them to the cache array that a save leaves behind.
 * The later tests take record JSON directly and check how loosely written dates are read, and how
 * those dates then decide tab order, card text and the range of the day picker.
 */
#include <gtest/gtest.h>

#include "core/work/work_form_rules.h"
#include "core/work/work_list_rules.h"
#include "core/work/work_record.h"

namespace zemlora {
namespace {

using Values = WorkFormRules::Values;
using json = nlohmann::json;

// Builds the same filled form on each call and lets the change alter that fresh copy, so a case
// differs from the starting form by its own change alone and cases cannot affect each other.
Values edited(const std::function<void(Values&)>& change) {
  Values values{"Sita", "98765", "Patna", "Survey", "500", "1500", QDate(2025, 3, 5), QDate(2025, 3, 7)};
  change(values);
  return values;
}

TEST(WorkFormRules, WhenThereIsSomethingToSave) {
  const Values starting = edited([](Values&) {});
  struct Case {
    const char* what;
    std::function<void(Values&)> change;
    bool changed;
  };
  const Case cases[] = {
      {"nothing", [](Values&) {}, false},
      {"a trailing space", [](Values& v) { v.mobile += " "; }, false},
      {"spaces around the name", [](Values& v) { v.customerName = "  Sita\t"; }, false},
      {"the same start day again", [](Values& v) { v.start = QDate(2025, 3, 5); }, false},
      {"a new name", [](Values& v) { v.customerName = "Sita Devi"; }, true},
      {"a fee", [](Values& v) { v.remainingFee = "1000"; }, true},
      {"a field emptied", [](Values& v) { v.address.clear(); }, true},
      {"another end day", [](Values& v) { v.end = QDate(2025, 3, 8); }, true},
      {"a day taken away", [](Values& v) { v.start.reset(); }, true},
  };
  // Texts are compared without the spaces around them: "98765 " equals "98765" and "  Sita" with a
  // tab after it equals "Sita". Comparing them raw would offer an update when nothing was really
  // edited.
  for (const Case& c : cases) EXPECT_EQ(WorkFormRules::hasChanged(true, starting, edited(c.change)), c.changed) << c.what;
  // Adding: always something to save, even an empty form.
  EXPECT_TRUE(WorkFormRules::hasChanged(false, Values{}, Values{}));
  // A day that was unreadable counts as none: choosing one is a change.
  Values noDay = starting;
  noDay.start.reset();
  EXPECT_TRUE(WorkFormRules::hasChanged(true, noDay, starting));
}

TEST(WorkFormRules, ButtonTexts) {
  // Without a day the button shows the label it is given. With one it shows day-month-year without
  // padding, so 5 March 2025 gives 5-3-2025, not 05-03-2025.
  EXPECT_EQ(WorkFormRules::dateButtonText(std::nullopt, "Start Date"), "Start Date");
  EXPECT_EQ(WorkFormRules::dateButtonText(QDate(2025, 3, 5), "Start Date"), "5-3-2025");
  EXPECT_EQ(WorkFormRules::dateButtonText(QDate(2024, 12, 31), "End Date"), "31-12-2024");
  struct Case {
    bool editing, saving, changed;
    const char* text;
  };
  // The changed flag decides the text just for an edit that is not being saved. Both rows for
  // adding carry true because hasChanged gives true whenever the form is not editing.
  const Case cases[] = {
      {false, false, true, "Save Work"},          {false, true, true, "Saving Please Wait..."},
      {true, false, true, "Update Work"},         {true, true, true, "Updating Please Wait..."},
      {true, false, false, "No Updates"},
  };
  for (const Case& c : cases) EXPECT_EQ(WorkFormRules::saveButtonText(c.editing, c.saving, c.changed), c.text);
}

TEST(WorkFormRules, TheFormStartsFromTheRecord) {
  // The record mixes JSON types on purpose. The number 98765 becomes the text "98765" and 500.5
  // keeps its fraction, while the null address and the missing work_detail both become empty text
  // instead of an error.
  const json record = {{"id", "w1"},          {"customer_name", "Sita"},     {"mobile", 98765},
                       {"address", nullptr},  {"booking_fee", 500.5},        {"start_date", "2025-03-05"},
                       {"end_date", "garbage"}};
  const Values values = WorkFormRules::fromRecord(record);
  EXPECT_EQ(values.customerName, "Sita");
  EXPECT_EQ(values.mobile, "98765");
  EXPECT_EQ(values.address, "");
  EXPECT_EQ(values.workDetail, "");
  EXPECT_EQ(values.bookingFee, "500.5");
  EXPECT_EQ(values.start, QDate(2025, 3, 5));
  EXPECT_FALSE(values.end.has_value());  // the button then reads "End Date" and saving asks for it
}

TEST(WorkFormRules, TheCacheAfterASave) {
  const QDateTime now(QDate(2025, 3, 10), QTime(9, 30, 15, 250));
  // The later start date stands first here, so the order expected below can come only from sorting
  // and not from where the new record was put.
  json cache = json::array({
      {{"id", "a"}, {"customer_name", "A"}, {"start_date", "2025-03-08T00:00:00.000"}, {"created_at", "2025-03-01"}, {"is_paid", "true"}, {"paid_on", "2025-03-09"}},
      {{"id", "b"}, {"customer_name", "B"}, {"start_date", "2025-03-02T00:00:00.000"}, {"created_at", "2025-03-01"}},
  });
  // The end lies one day before the start, and the name carries a trailing space, to show that
  // building the cache neither corrects nor trims what was sent. An invalid QTime with a valid
  // date gives midnight, hence the T00:00:00.000 below.
  WorkService::WorkInput sent{"C ", "", "", "", QDateTime(QDate(2025, 3, 5), QTime()), QDateTime(QDate(2025, 3, 4), QTime()), "1", "x"};

  // No id means a new record, which takes its id from the third argument. Starting on 5 March it
  // falls between b on the 2nd and a on the 8th.
  const json added = WorkFormRules::savedCache(cache, std::nullopt, "c", sent, now);
  ASSERT_EQ(added.size(), 3u);
  EXPECT_EQ(added[0]["id"], "b");  // start-date order
  EXPECT_EQ(added[1]["id"], "c");
  EXPECT_EQ(added[2]["id"], "a");
  EXPECT_EQ(added[1]["customer_name"], "C ");  // as typed
  EXPECT_EQ(added[1]["start_date"], "2025-03-05T00:00:00.000");
  EXPECT_EQ(added[1]["end_date"], "2025-03-04T00:00:00.000");  // before the start: kept as it is
  EXPECT_EQ(added[1]["is_paid"], "false");
  EXPECT_EQ(added[1]["is_completed"], "false");
  EXPECT_EQ(added[1]["created_at"], "2025-03-10T09:30:15.250");
  EXPECT_FALSE(added[1].contains("paid_on"));
  EXPECT_FALSE(added[1].contains("completed_on"));

  // With an id, that record's form fields are overwritten in place. Its start moves from the 8th
  // to the 5th, still after b on the 2nd, so it stays at index 1.
  const json edited = WorkFormRules::savedCache(cache, QString("a"), {}, sent, now);
  ASSERT_EQ(edited.size(), 2u);
  EXPECT_EQ(edited[1]["id"], "a");
  EXPECT_EQ(edited[1]["customer_name"], "C ");
  EXPECT_EQ(edited[1]["paid_on"], "2025-03-09");  // its other keys kept
  EXPECT_EQ(edited[1]["is_paid"], "true");
  // An id that is not in the cache changes no count: an edit never turns into an added record.
  EXPECT_EQ(WorkFormRules::savedCache(cache, QString("gone"), {}, sent, now).size(), 2u);
}

TEST(WorkRecord, LenientDates) {
  struct Case {
    const char* text;
    QDateTime expected;  // invalid: none
  };
  const QDateTime march5(QDate(2025, 3, 5), QTime(0, 0));
  // Fraction digits past milliseconds are dropped, and .5 means 500 ms. 05:30 at +05:30 is
  // midnight UTC, so it gives the same moment as the Z row. 30 February is refused rather than
  // rolled over into March.
  const Case cases[] = {
      {"2025-03-05", march5},
      {"2025-03-05T00:00:00.000", march5},
      {"2025-03-05T00:00:00", march5},
      {"2025-03-05T00:00", march5},
      {"2025-03-05 00:00:00", march5},
      {"2025-03-05T00:00:00.000123", march5},
      {"2025-03-05T10:20:30.5", QDateTime(QDate(2025, 3, 5), QTime(10, 20, 30, 500))},
      {"2025-03-05T00:00:00Z", QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC).toLocalTime()},
      {"2025-03-05T05:30:00+05:30", QDateTime(QDate(2025, 3, 5), QTime(0, 0), Qt::UTC).toLocalTime()},
      {"2025-02-30", {}},
      {"5 March 2025", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto parsed = WorkRecord::parseDate(c.text);
    if (!c.expected.isValid()) {
      EXPECT_FALSE(parsed.has_value()) << c.text;
    } else {
      ASSERT_TRUE(parsed.has_value()) << c.text;
      // Comparing moments rather than fields keeps the rows with an offset valid in whatever time
      // zone the test runs.
      EXPECT_EQ(parsed->toMSecsSinceEpoch(), c.expected.toMSecsSinceEpoch()) << c.text;
    }
  }
  // A JSON true reads as the text "true", so a flag stored as a boolean and one stored as text
  // look alike to callers.
  EXPECT_EQ(WorkRecord::text(json{{"is_paid", true}}, "is_paid"), "true");
  EXPECT_EQ(WorkRecord::shortDate(march5), "5 Mar 2025");
}

TEST(WorkListRules, TabsAndTheirOrder) {
  const json records = json::array({
      {{"id", "1"}, {"start_date", "2025-03-01"}, {"created_at", "2025-02-01"}, {"is_completed", "true"}},
      {{"id", "5"}, {"start_date", "2025-03-05"}, {"created_at", "2025-02-01"}, {"is_completed", "true"}},
      {{"id", "3"}, {"start_date", "2025-03-03"}, {"created_at", "2025-02-01"}, {"is_completed", "true"}},
      {{"id", "a2"}, {"start_date", "2025-03-02"}, {"created_at", "2025-02-09"}},
      {{"id", "a1"}, {"start_date", "2025-03-02"}, {"created_at", "2025-02-08"}},
      {{"id", "a0"}, {"start_date", "2025-03-01T10:00:00"}, {"created_at", "2025-02-10"}},
  });
  // tabOrder returns positions in the records array, not records, so they are mapped back to ids
  // here. The caller supplies the test for completed; a record without the flag counts as active.
  auto ids = [&](WorkListRules::Tab tab) {
    QStringList out;
    for (int i : WorkListRules::tabOrder(records, tab, [](const json& r) { return WorkRecord::isTrue(r, "is_completed"); }))
      out << WorkService::recordId(records[i]);
    return out;
  };
  // Completed work runs from the latest start to the earliest.
  EXPECT_EQ(ids(WorkListRules::Tab::Completed), QStringList({"5", "3", "1"}));
  // Active work runs the other way. a0 leads because it starts on 1 March, although it was created
  // last; a1 and a2 both start on 2 March, so the earlier created_at decides.
  EXPECT_EQ(ids(WorkListRules::Tab::Active), QStringList({"a0", "a1", "a2"}));
  EXPECT_TRUE(ids(WorkListRules::Tab::Analytics).isEmpty());
}

TEST(WorkListRules, CardDatesAndThePickersRange) {
  const json record = {{"start_date", "2025-03-05T00:00:00.000"}, {"end_date", "2025-03-07"}, {"created_at", "2025-03-01T10:00:00"}};
  EXPECT_EQ(WorkListRules::dateLine(record), "5 Mar 2025 → 7 Mar 2025");
  // The first day allowed is 1 March, when the record was created, and not its start on the 5th.
  EXPECT_EQ(WorkListRules::validFirstDate(record), QDate(2025, 3, 1));
  const QDate today(2025, 3, 20);
  EXPECT_EQ(WorkListRules::pickerRange(record, today), std::make_pair(QDate(2025, 3, 1), today));
  // A job made and started in the future: the picker still offers today.
  const json future = {{"start_date", "2025-04-01"}, {"created_at", "2025-04-01"}};
  // The first day would be 1 April, after today, so the range shrinks to today alone instead of
  // running backwards. A record with no dates ends up the same way.
  EXPECT_EQ(WorkListRules::pickerRange(future, today), std::make_pair(today, today));
  EXPECT_EQ(WorkListRules::pickerRange(json::object(), today), std::make_pair(today, today));
}

}  // namespace
}  // namespace zemlora
