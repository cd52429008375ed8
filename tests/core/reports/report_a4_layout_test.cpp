/*
 * Tests the layout of the A4 report, from the form fields to the list of blocks that make up its
 * page. fromForm pairs headings in the chosen language with the typed values, and blocks()
 * arranges them as spaces, dividers and texts with their size and bold ranges. The tests compare
 * the whole column as plain texts first and then check sizes and bold parts at fixed indexes, so a
 * block added in the middle shifts the numbers used below it.
 */
#include <gtest/gtest.h>

#include "core/reports/report_a4_layout.h"

using zemlora::Language;
using zemlora::ReportA4Layout;
using zemlora::ReportBlock;
using zemlora::ReportFormFields;

namespace {

// The values go by position: five for the land, then north, south, east and west. The blanks
// around River and the empty last value are there to show that neither is altered or left out.
const ReportFormFields kFields{"Home plot", "Rampur", "Sita Devi", "12", "345/2", "Road", " River ", "Ram", ""};

TEST(ReportA4Layout, FormFieldsBecomePageEntriesInTheChosenLanguage) {
  struct Case {
    Language language;
    std::vector<QString> landHeadings;
    std::vector<QString> boundaryHeadings;
  };
  const Case cases[] = {
      {Language::English,
       {"Land Name", "Mauja", "Owner", "Khata No", "Khesra No"},
       {"North", "South", "East", "West"}},
      {Language::Hindi,
       {"जमीन का नाम", "मौजा", "मालिक का नाम", "खाता संख्या", "खेसरा संख्या"},
       {"उत्तर में", "दक्षिण में", "पूरब में", "पश्चिम में"}},
  };
  for (const Case& c : cases) {
    const auto layout = ReportA4Layout::fromForm(kFields, {"a: 1"}, "120.00 sq.ft", "120.00 sq.ft", c.language);
    EXPECT_EQ(layout.language, c.language);
    // Stops here on a wrong count, since the loops below index up to these sizes.
    ASSERT_EQ(layout.landDetails.size(), 5u);
    ASSERT_EQ(layout.boundary.size(), 4u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(layout.landDetails[i].first, c.landHeadings[i]) << i;
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(layout.boundary[i].first, c.boundaryHeadings[i]) << i;
    // Values exactly as typed: blanks kept, empty fields still listed.
    EXPECT_EQ(layout.landDetails[4].second, "345/2");
    EXPECT_EQ(layout.boundary[1].second, " River ");
    EXPECT_EQ(layout.boundary[3].second, "");
  }
}

// Flattens the blocks to one text each so that the whole page compares at once. The size appears
// for spaces alone; text sizes and bold ranges need checks of their own.
std::vector<QString> texts(const std::vector<ReportBlock>& blocks) {
  std::vector<QString> result;
  for (const ReportBlock& b : blocks) {
    switch (b.kind) {
      case ReportBlock::Kind::Space: result.push_back(QStringLiteral("<space %1>").arg(b.size)); break;
      case ReportBlock::Kind::Divider: result.push_back(QStringLiteral("<divider>")); break;
      case ReportBlock::Kind::Text: result.push_back(b.text); break;
    }
  }
  return result;
}

TEST(ReportA4Layout, PageColumnInOrderWithHeadingsRowsTotalRakbaAndFooter) {
  // An empty form still lists its headings, so the page keeps its shape and the indexes below are
  // fixed.
  auto layout = ReportA4Layout::fromForm({}, {"Rectangle 1: Length=12, Width=10", "no colon"}, "120.00 sq.ft",
                                         "120.00 sq.ft", Language::English);
  const auto blocks = layout.blocks();
  const std::vector<QString> expected = {
      "<space 250>", "<divider>", "Land Details", "Land Name: ", "Mauja: ", "Owner: ", "Khata No: ", "Khesra No: ",
      "<divider>", "Boundary (Chauhaddi)", "North: ", "South: ", "East: ", "West: ", "<divider>",
      "Calculation Details", "Rectangle 1: Length=12, Width=10", "no colon", "Total Area: 120.00 sq.ft",
      "📏 Rakba", "120.00 sq.ft", "<divider>",
      "This report is generated using Zemlora based on user-entered data. It is for personal reference only and is "
      "not an official or legal document."};
  EXPECT_EQ(texts(blocks), expected);
  // Sizes: section headings 22, calculation heading 18, rakba 15, rows 14, footer 9.36.
  EXPECT_EQ(blocks[2].size, 22);
  EXPECT_EQ(blocks[15].size, 18);
  EXPECT_EQ(blocks[19].size, 15);
  EXPECT_EQ(blocks[3].size, 14);
  // A fractional size, compared with a tolerance for rounding.
  EXPECT_DOUBLE_EQ(blocks.back().size, 9.36);
  // Entry headings and their ": " are bold, the (empty) value not; "Zemlora" alone is bold in the footer.
  EXPECT_EQ(blocks[3].bold, (decltype(blocks[3].bold){{0, 11}}));
  // A bold range is a start and a length, not a start and an end, which is why it can go straight
  // into mid(). The first land entry shows the same: "Land Name: " has 11 characters, hence {0,
  // 11}.
  EXPECT_EQ(blocks.back().text.mid(blocks.back().bold[0].first, blocks.back().bold[0].second), "Zemlora");
  // The total is bold over its full length, value included, unlike the entry rows.
  EXPECT_EQ(blocks[18].bold, (decltype(blocks[18].bold){{0, blocks[18].text.size()}}));

  // An empty rakba drops both its heading and its value, hence two blocks fewer; the divider
  // before the footer stays.
  layout.rakba.clear();
  const auto withoutRakba = texts(layout.blocks());
  EXPECT_EQ(std::count(withoutRakba.begin(), withoutRakba.end(), QString("📏 Rakba")), 0);
  EXPECT_EQ(withoutRakba.size(), expected.size() - 2);
}

TEST(ReportA4Layout, HindiPageHeadingsAndTheFooterStaysEnglish) {
  // Without calculation lines the total follows its heading directly, at index 16 instead of the
  // 18 of the English page, which had two lines between.
  const auto blocks = ReportA4Layout::fromForm({}, {}, "1.00 sq.ft", "1.00 sq.ft", Language::Hindi).blocks();
  const auto t = texts(blocks);
  EXPECT_EQ(t[2], "🧾 भूमि विवरण");
  EXPECT_EQ(t[9], "🧱 चौहद्दी");
  EXPECT_EQ(t[15], "🧮 गणना विवरण");
  EXPECT_EQ(t[16], "कुल क्षेत्रफल: 1.00 sq.ft");
  EXPECT_EQ(t[17], "📏 रकबा");
  EXPECT_TRUE(t.back().startsWith("This report is generated using Zemlora"));
}

TEST(ReportA4Layout, CalculationLineIsBoldUpToItsFirstColon) {
  struct Case {
    QString line;
    qsizetype boldLength;  // -1: nothing bold
  };
  // The length includes the colon: in "Length: 20: 5" the first one is at index 6, which gives 7,
  // and the second has no effect.
  const Case cases[] = {
      {"Length: 20: 5", 7},  // "Length:" bold, " 20: 5" normal, no blank added
      {"no colon here", -1},
      {"Triangle 1 sides:", 17},
      {":", 1},
      {"", -1},
  };
  for (const Case& c : cases) {
    const ReportBlock block = ReportA4Layout::calculationLine(c.line);
    EXPECT_EQ(block.text, c.line);
    EXPECT_EQ(block.size, 14);
    // Without a colon the list of ranges is empty; there is no range of length zero.
    if (c.boldLength < 0) {
      EXPECT_TRUE(block.bold.empty()) << c.line.toStdString();
    } else {
      // The size has to be right before bold[0] is read, so a failure ends the test here.
      ASSERT_EQ(block.bold.size(), 1u) << c.line.toStdString();
      EXPECT_EQ(block.bold[0], std::make_pair(qsizetype(0), c.boldLength)) << c.line.toStdString();
    }
  }
}

}  // namespace
