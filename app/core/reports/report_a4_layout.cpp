/*
 * Builds the content of a simple report page and lays it out as one column of blocks. fromForm
 * pairs the typed fields with headings in the chosen language and stores them; blocks() later
 * walks those lists in their stored order and marks the bold stretches. Both the section titles
 * and the entries take their words from AppText with the same stored language, so a page cannot
 * mix the two.
 */
#include "core/reports/report_a4_layout.h"

#include "core/app/app_text.h"

namespace zemlora {

namespace {

// The footer is English in both languages; only the product's name is bold.
constexpr const char* kFooterBefore = "This report is generated using ";
// Kept as a run of its own because blocks() works out the bold stretch from the lengths of the
// runs. ReportLabels holds the same three texts, so a change of wording has to be made in both to
// keep them alike.
constexpr const char* kFooterProduct = "Zemlora";
constexpr const char* kFooterAfter =
    " based on user-entered data. It is for personal reference only and is not an official or legal document.";

}  // namespace

ReportA4Layout ReportA4Layout::fromForm(const ReportFormFields& fields, QStringList calculationLines, QString totalArea,
                                        QString rakba, Language language) {
  ReportA4Layout layout;
  layout.language = language;
  // The order here is the order on the page.
  layout.landDetails = {
      {AppText::reportLandName(language), fields.landName},
      {AppText::reportMauja(language), fields.mauja},
      {AppText::reportOwner(language), fields.ownerName},
      {AppText::reportKhataNo(language), fields.khataNumber},
      {AppText::reportKhesraNo(language), fields.khesraNumber},
  };
  layout.boundary = {
      {AppText::reportNorth(language), fields.north},
      {AppText::reportSouth(language), fields.south},
      {AppText::reportEast(language), fields.east},
      {AppText::reportWest(language), fields.west},
  };
  layout.calculationLines = std::move(calculationLines);
  layout.totalArea = std::move(totalArea);
  layout.rakba = std::move(rakba);
  return layout;
}

ReportBlock ReportA4Layout::calculationLine(const QString& line) {
  // Only the first colon counts: "Side: 4:5" has it at 4, so the bold stretch is {0, 5} and ends
  // before the blank. Without a colon indexOf gives -1 and nothing is bold.
  const qsizetype colon = line.indexOf(QLatin1Char(':'));
  ReportBlock block = ReportBlock::plain(line);
  if (colon >= 0) block.bold = {{0, colon + 1}};
  return block;
}

std::vector<ReportBlock> ReportA4Layout::blocks() const {
  const auto entry = [](const QString& heading, const QString& value) {
    // The bold length comes from the heading, not from a search for a colon, so colons in the
    // typed value change nothing. A heading of 5 characters gives {0, 7}.
    const QString head = heading + QStringLiteral(": ");
    ReportBlock block = ReportBlock::plain(head + value);
    block.bold = {{0, head.size()}};
    return block;
  };

  std::vector<ReportBlock> blocks;
  blocks.push_back(ReportBlock::space(kTopSpace));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(AppText::reportLandDetails(language), 22));
  for (const auto& [heading, value] : landDetails) blocks.push_back(entry(heading, value));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(AppText::reportBoundary(language), 22));
  for (const auto& [heading, value] : boundary) blocks.push_back(entry(heading, value));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(AppText::reportPageCalculationDetails(language), 18));
  for (const QString& line : calculationLines) blocks.push_back(calculationLine(line));
  blocks.push_back(ReportBlock::heading(AppText::totalArea(language) + QStringLiteral(": ") + totalArea, 14));
  // Unlike the entries above, which keep their heading when the value is empty, this section is
  // left out whole.
  if (!rakba.isEmpty()) {
    blocks.push_back(ReportBlock::heading(AppText::rakba(language), 15));
    blocks.push_back(ReportBlock::plain(rakba));
  }
  blocks.push_back(ReportBlock::divider());
  const QString before = QString::fromUtf8(kFooterBefore);
  const QString product = QString::fromUtf8(kFooterProduct);
  ReportBlock footer = ReportBlock::plain(before + product + QString::fromUtf8(kFooterAfter), kFooterSize);
  // The start equals the length of the first run: 31 characters before a name of 7 give {31, 7}.
  footer.bold = {{before.size(), product.size()}};
  blocks.push_back(footer);
  return blocks;
}

}  // namespace zemlora
