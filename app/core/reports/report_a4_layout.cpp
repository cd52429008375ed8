#include "core/reports/report_a4_layout.h"

#include "core/reports/report_labels.h"

namespace zemlora {

using ReportLabels::Label;

ReportA4Layout ReportA4Layout::fromForm(const ReportFormFields& fields, QStringList calculationLines, QString totalArea,
                                        QString rakba, bool isHindi) {
  const auto label = [isHindi](Label l) { return ReportLabels::text(l, isHindi); };
  ReportA4Layout layout;
  layout.isHindi = isHindi;
  layout.landDetails = {
      {label(Label::LandNameHint), fields.landName},  {label(Label::MaujaHint), fields.mauja},
      {label(Label::OwnerHeading), fields.ownerName}, {label(Label::KhataHeading), fields.khataNumber},
      {label(Label::KhesraHeading), fields.khesraNumber},
  };
  layout.boundary = {
      {label(Label::North), fields.north},
      {label(Label::South), fields.south},
      {label(Label::East), fields.east},
      {label(Label::West), fields.west},
  };
  layout.calculationLines = std::move(calculationLines);
  layout.totalArea = std::move(totalArea);
  layout.rakba = std::move(rakba);
  return layout;
}

ReportBlock ReportA4Layout::calculationLine(const QString& line) {
  const qsizetype colon = line.indexOf(QLatin1Char(':'));
  ReportBlock block = ReportBlock::plain(line);
  if (colon >= 0) block.bold = {{0, colon + 1}};
  return block;
}

std::vector<ReportBlock> ReportA4Layout::blocks() const {
  const auto label = [this](Label l) { return ReportLabels::text(l, isHindi); };
  const auto entry = [](const QString& heading, const QString& value) {
    const QString head = heading + QStringLiteral(": ");
    ReportBlock block = ReportBlock::plain(head + value);
    block.bold = {{0, head.size()}};
    return block;
  };

  std::vector<ReportBlock> blocks;
  blocks.push_back(ReportBlock::space(kTopSpace));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(label(Label::LandDetailsPageHeading), 22));
  for (const auto& [heading, value] : landDetails) blocks.push_back(entry(heading, value));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(label(Label::BoundaryPageHeading), 22));
  for (const auto& [heading, value] : boundary) blocks.push_back(entry(heading, value));
  blocks.push_back(ReportBlock::divider());
  blocks.push_back(ReportBlock::heading(label(Label::CalculationDetailsPageHeading), 18));
  for (const QString& line : calculationLines) blocks.push_back(calculationLine(line));
  blocks.push_back(ReportBlock::heading(label(Label::TotalAreaPage) + totalArea, 14));
  if (!rakba.isEmpty()) {
    blocks.push_back(ReportBlock::heading(label(Label::RakbaHeading), 15));
    blocks.push_back(ReportBlock::plain(rakba));
  }
  blocks.push_back(ReportBlock::divider());
  ReportBlock footer = ReportBlock::plain(
      ReportLabels::footerBefore() + ReportLabels::footerProduct() + ReportLabels::footerAfter(), kFooterSize);
  footer.bold = {{ReportLabels::footerBefore().size(), ReportLabels::footerProduct().size()}};
  blocks.push_back(footer);
  return blocks;
}

}  // namespace zemlora
