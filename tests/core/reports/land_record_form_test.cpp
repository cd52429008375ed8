/*
 * Tests the land record form from its opening state to the input it hands to the advance report.
 * The form holds headings, typed values, khata rows and extra rows, and refuses changes beyond its
 * row limits with a message. saveTyped writes to the preferences what is worth remembering, while
 * reportInput copies the form as typed together with the plots handed over. The last tests cover
 * AdvanceReportInput, which fills in cleared headings and drops blank extra rows when the report
 * is printed.
 */
#include <gtest/gtest.h>

#include "core/reports/advance_report_input.h"
#include "core/reports/land_record_form.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using namespace zemlora;

namespace {

// Collects the headings in the order of headingKeys(), so one comparison checks both the texts and
// their order.
QStringList headings(const LandRecordForm& form) {
  QStringList all;
  for (const QString& key : LandRecordForm::headingKeys()) all << form.heading(key);
  return all;
}

TEST(LandRecordForm, OpensWithOneKhataRowNoExtrasViewModeAndEnglishHeadings) {
  const LandRecordForm form;
  EXPECT_EQ(form.khataRows().size(), 1);
  EXPECT_EQ(form.extraRowCount(), 0);
  for (const QString& section : LandRecordForm::sectionKeys()) EXPECT_FALSE(form.isEditing(section));
  // The form opens with "Mobile", while the label table says "Mobile No"; the table's wording
  // appears after the first updateLabels call.
  EXPECT_EQ(headings(form), (QStringList{"Mauja", "Thana No", "Thana", "Anchal", "District", "Pin", "Khata", "Khesra",
                                         "Rakba", "North", "South", "East", "West", "Mobile"}));
}

TEST(LandRecordForm, ALanguageChangeRewritesEveryHeadingFromTheTable) {
  LandRecordForm form;
  // An edited heading is not protected: the next language change overwrites it.
  form.setHeading("mauja", "Gaon");
  form.updateLabels(true);
  EXPECT_EQ(headings(form), (QStringList{"मौजा", "थाना नं", "थाना", "अंचल", "जिला", "पिन", "खाता", "खेसरा", "रकबा", "उत्तर",
                                         "दक्षिण", "पूर्व", "पश्चिम", "मोबाइल नं"}));
  form.updateLabels(false);  // twice: the edit is gone and the mobile heading is the table's
  EXPECT_EQ(form.heading("mauja"), "Mauja");
  EXPECT_EQ(form.heading("khata"), "Khata");
  EXPECT_EQ(form.heading("mobile"), "Mobile No");
}

TEST(LandRecordForm, LabelTableInBothLanguages) {
  struct Case {
    const char* key;
    const char* english;
    const char* hindi;
  };
  // "khata" names the section and "khata_col" the column, so the two keys give different texts. An
  // unknown key gives an empty text.
  const Case cases[] = {{"land", "Land Details", "भूमि विवरण"}, {"khata", "Khata Details", "खाता विवरण"},
                        {"boundary", "Boundary", "सीमा विवरण"}, {"contact", "Contact", "संपर्क"},
                        {"khata_col", "Khata", "खाता"},       {"mobile", "Mobile No", "मोबाइल नं"},
                        {"unknown", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(LandRecordForm::label(c.key, false), QString::fromUtf8(c.english)) << c.key;
    EXPECT_EQ(LandRecordForm::label(c.key, true), QString::fromUtf8(c.hindi)) << c.key;
  }
}

TEST(LandRecordForm, KhataRowsStayBetweenOneAndFive) {
  LandRecordForm form;
  // Adding and removing rows answer with the message to show; an empty text means that the change
  // was made.
  EXPECT_EQ(form.removeKhataRow(), "At least 1 row required");
  EXPECT_EQ(form.khataRows().size(), 1);
  // Four additions to the opening row reach the limit of five.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(form.addKhataRow(), "");
  // Fills the last row, at index 4, to show that the refused addition below leaves its content
  // alone.
  form.setKhataCell(4, "rakba", "5 decimal");
  EXPECT_EQ(form.addKhataRow(), "Maximum 5 rows allowed");
  EXPECT_EQ(form.khataRows().size(), 5);
  EXPECT_EQ(form.khataRows()[4].rakba, "5 decimal");
  EXPECT_EQ(form.removeKhataRow(), "");
  EXPECT_EQ(form.khataRows().size(), 4);
}

TEST(LandRecordForm, AtMostThreeExtraRowsOverAllLandRows) {
  struct Case {
    const char* name;
    QList<int> adds;  // land rows, in order of the presses
  };
  // The numbers are land rows: the limit holds for the sum over them, whether one row has three
  // extras or three rows have one each.
  const Case cases[] = {{"under one row", {0, 0, 0}}, {"spread", {0, 3, 5}}};
  for (const Case& c : cases) {
    LandRecordForm form;
    for (int row : c.adds) EXPECT_EQ(form.addExtraRow(row), "") << c.name;
    EXPECT_EQ(form.extraRowCount(), 3) << c.name;
    // Land row 1 has no extras of its own here and is still refused, because the total is already
    // 3.
    EXPECT_EQ(form.addExtraRow(1), "Maximum 3 extra Row can add") << c.name;
    EXPECT_EQ(form.extraRowCount(), 3) << c.name;
    form.removeExtraRow(c.adds.last());
    EXPECT_EQ(form.addExtraRow(1), "") << c.name;  // removing one allows one more
  }
  LandRecordForm form;
  form.addExtraRow(2);
  // The arguments are the land row, the position among its extras, and the label with its value.
  form.setExtraRow(2, 0, {"Halka", "7"});
  form.removeExtraRow(4);  // a row without extras: nothing
  EXPECT_EQ(form.extraRowCount(), 1);
  form.removeExtraRow(2);
  EXPECT_TRUE(form.extraRows().empty());  // an emptied list leaves no entry
}

TEST(LandRecordForm, RecentValuesKeepTenNewestFirstWithoutRepeats) {
  struct Case {
    const char* name;
    QStringList before;
    QString value;
    QStringList after;
  };
  // A full list of v0 to v9, newest first; adding "new" keeps v0 to v8 and drops v9.
  QStringList ten;
  for (int i = 0; i < 10; ++i) ten << QString("v%1").arg(i);
  // Blanks decide whether a value counts as empty but are not trimmed from what is kept, so "
  // Rampur" and "Rampur" are two different entries.
  const Case cases[] = {
      {"new", {}, "Rampur", {"Rampur"}},
      {"repeat moves to the front once", {"A", "Rampur", "B"}, "Rampur", {"Rampur", "A", "B"}},
      {"eleventh pushes out the oldest", ten, "new", QStringList{"new"} + ten.mid(0, 9)},
      {"blank changes nothing", {"A"}, "   ", {"A"}},
      {"kept as typed", {"Rampur"}, " Rampur", {" Rampur", "Rampur"}},
  };
  for (const Case& c : cases) EXPECT_EQ(LandRecordForm::withRecent(c.before, c.value), c.after) << c.name;
}

TEST(LandRecordForm, MakeReportHandsTheTypedFormOnAndKeepsMobileAndRecentValues) {
  test::TempHome home;
  platform::PreferenceStore prefs(home.file("prefs.json"));
  // An earlier value, to show that saving puts the new one in front of the list and does not
  // replace it.
  prefs.setStringList("mauja", {"Old"});
  LandRecordForm form;
  form.setValue("mauja", "Rampur");
  form.setValue("north", "  ");
  form.setValue("mobile", "");
  // A cleared heading still travels with the input and counts among the 14 labels below.
  form.setHeading("pin", "");
  form.addExtraRow(1);
  form.setExtraRow(1, 0, {"Halka", ""});
  form.addKhataRow();
  form.setKhataCell(0, "khata", "12");
  form.saveTyped(prefs);
  EXPECT_EQ(prefs.getStringList("mauja"), (QStringList{"Rampur", "Old"}));
  EXPECT_FALSE(prefs.contains("north"));  // blank: not remembered
  // Mobile is a single text, not a list of recent values, and clearing it is remembered: the key
  // exists with an empty text.
  EXPECT_EQ(prefs.getString("mobile"), QString(""));  // an empty number is stored as empty

  const LandRecordHandOff handOff{{{{0, 0}, {40, 0}, {40, 30}}}, "Report", 1.0, std::nullopt};
  const AdvanceReportInput input = form.reportInput(handOff, true);
  EXPECT_EQ(input.plots, handOff.plots);
  EXPECT_EQ(input.scaleFactor, 1.0);
  EXPECT_EQ(input.value("mauja"), "Rampur");
  // Saving skipped this blank value, but the report input still carries it unchanged.
  EXPECT_EQ(input.value("north"), "  ");  // as typed
  EXPECT_TRUE(input.isHindi);
  EXPECT_EQ(input.khataRows.size(), 2);
  EXPECT_EQ(input.khataRows[0].khata, "12");
  // Extras are keyed by land row. The assertion stops the test before at(1) could throw on a
  // missing key.
  ASSERT_EQ(input.extraRows.count(1), 1u);
  EXPECT_EQ(input.extraRows.at(1).first().label, "Halka");
  EXPECT_EQ(input.labels.size(), 14);
  // The form's own heading is handed over, not the table's "Mobile No".
  EXPECT_EQ(input.labels.value("mobile"), "Mobile");
}

TEST(AdvanceReportInput, HeadingsFallBackToThePageTableInThePageLanguage) {
  struct Case {
    const char* key;
    const char* typed;
    bool hindi;
    const char* shown;
  };
  const Case cases[] = {
      {"mauja", "Gaon", true, "Gaon"},            // kept from the form
      {"mauja", " Gaon ", false, " Gaon "},       // untrimmed
      {"mobile", "", false, "Mobile No"},         // cleared: the table
      {"mobile", "   ", true, "मोबाइल नं"},
      {"report", "", true, "भूमि विवरण"},
      {"signature", "", true, "हस्ताक्षर"},
      {"surveyor", "", false, "Surveyor / Amin"},
  };
  // A typed heading wins in either language and keeps its blanks; one that is empty or only blanks
  // gives way to the table text for isHindi.
  for (const Case& c : cases) {
    AdvanceReportInput input;
    input.isHindi = c.hindi;
    input.labels[c.key] = QString::fromUtf8(c.typed);
    EXPECT_EQ(input.heading(c.key), QString::fromUtf8(c.shown)) << c.key;
  }
}

TEST(AdvanceReportInput, BlankExtraRowsAreNotPrinted) {
  AdvanceReportInput input;
  // A row is dropped when both its label and its value are blank; one filled side is enough to
  // keep it, and the order stays.
  input.extraRows[0] = {{" ", ""}, {"Halka", ""}, {"", "7"}};
  const QList<AdvanceReportInput::ExtraRow> printed = input.printedExtraRows(0);
  EXPECT_EQ(printed, (QList<AdvanceReportInput::ExtraRow>{{"Halka", ""}, {"", "7"}}));
  // Asking for a land row without an entry gives an empty list.
  EXPECT_TRUE(input.printedExtraRows(3).isEmpty());
}

}  // namespace
