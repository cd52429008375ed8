#include "ui/reports/report_page_painter.h"

#include <QPainter>
#include <QTextLayout>

#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr double kInnerWidth = ReportA4Layout::kPageWidth - 2 * ReportA4Layout::kMargin;
constexpr double kInnerHeight = ReportA4Layout::kPageHeight - 2 * ReportA4Layout::kMargin;
// A divider's own height, its line in the middle.
constexpr double kDividerHeight = 16;
constexpr double kParagraphGap = 4;
// Text sizes are logical pixels; laid out against a 96-dpi device they come out the same on the
// screen and in the picture.
constexpr double kLogicalDpi = 96;

QFont pageFont(double pixelSize, Language language) {
  QFont font;
  const QString latin = QStringLiteral("Noto Sans"), devanagari = QStringLiteral("Noto Sans Devanagari");
  font.setFamilies({language == Language::Hindi ? devanagari : latin, language == Language::Hindi ? latin : devanagari,
                    QStringLiteral("Noto Color Emoji")});
  font.setPointSizeF(pixelSize * 72.0 / kLogicalDpi);
  // Hinting would snap glyphs to the device's pixels and break lines differently on screen and page.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A reference device of the logical resolution, so a layout does not depend on where it is drawn.
const QImage& referenceDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(kLogicalDpi / 0.0254));
    image.setDotsPerMeterY(qRound(kLogicalDpi / 0.0254));
    return image;
  }();
  return device;
}

struct LaidOut {
  std::unique_ptr<QTextLayout> layout;
  double height = 0;
};

LaidOut layOut(const ReportBlock& block, Language language) {
  auto layout = std::make_unique<QTextLayout>(block.text, pageFont(block.size, language),
                                              const_cast<QImage*>(&referenceDevice()));
  QList<QTextLayout::FormatRange> formats;
  for (const auto& [start, length] : block.bold) {
    QTextLayout::FormatRange range;
    range.start = static_cast<int>(start);
    range.length = static_cast<int>(length);
    range.format.setFontWeight(QFont::Bold);
    formats.append(range);
  }
  layout->setFormats(formats);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout->setTextOption(option);
  layout->setCacheEnabled(true);
  double y = 0;
  layout->beginLayout();
  for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
    line.setLineWidth(kInnerWidth);
    line.setPosition(QPointF(0, y));
    y += line.height();
  }
  layout->endLayout();
  return {std::move(layout), y};
}

double blockHeight(const ReportBlock& block, Language language) {
  switch (block.kind) {
    case ReportBlock::Kind::Space:
      return block.size;
    case ReportBlock::Kind::Divider:
      return kDividerHeight;
    case ReportBlock::Kind::Text:
      return layOut(block, language).height + kParagraphGap;
  }
  return 0;
}

}  // namespace

ReportPagePainter::ReportPagePainter(std::vector<ReportBlock> blocks, Language language)
    : _blocks(std::move(blocks)), _language(language) {
  for (const ReportBlock& block : _blocks) _columnHeight += blockHeight(block, _language);
}

double ReportPagePainter::shrink() const {
  return _columnHeight > kInnerHeight ? kInnerHeight / _columnHeight : 1.0;
}

void ReportPagePainter::paint(QPainter& painter) const {
  painter.save();
  painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
  painter.fillRect(QRectF(0, 0, ReportA4Layout::kPageWidth, ReportA4Layout::kPageHeight), Qt::white);
  painter.translate(ReportA4Layout::kMargin, ReportA4Layout::kMargin);
  painter.scale(shrink(), shrink());
  painter.setPen(Qt::black);
  double y = 0;
  for (const ReportBlock& block : _blocks) {
    switch (block.kind) {
      case ReportBlock::Kind::Space:
        y += block.size;
        break;
      case ReportBlock::Kind::Divider: {
        // A light rule, as printed forms use between their parts.
        painter.fillRect(QRectF(0, y + kDividerHeight / 2 - 0.5, kInnerWidth, 1), Theme::color(Theme::Role::Divider));
        y += kDividerHeight;
        break;
      }
      case ReportBlock::Kind::Text: {
        const LaidOut laidOut = layOut(block, _language);
        laidOut.layout->draw(&painter, QPointF(0, y));
        y += laidOut.height + kParagraphGap;
        break;
      }
    }
  }
  painter.restore();
}

QImage ReportPagePainter::render(int pixelRatio) const {
  // 32-bit pixels are the painter's fast road; the PDF writer packs them to three bytes.
  QImage image(ReportA4Layout::kPageWidth * pixelRatio, ReportA4Layout::kPageHeight * pixelRatio,
               QImage::Format_RGB32);
  image.fill(Qt::white);
  image.setDevicePixelRatio(pixelRatio);
  QPainter painter(&image);
  paint(painter);
  painter.end();
  image.setDevicePixelRatio(1);
  return image;
}

}  // namespace zemlora
