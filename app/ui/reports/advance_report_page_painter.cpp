/*
 * Paints the land report page in fixed page units and finds the text or plot under a page point.
 * The constructor measures the land and boundary columns once; the taller one pushes the plot area
 * and the khata table down, while the signature block is placed from the page's bottom edge.
 * Painting and hit testing read the same stored plot area and text boxes, so they agree on where
 * things are. The input and the state are held by reference: both must outlive the painter, and a
 * painter built before an edit keeps the older layout.
 */
#include "ui/reports/advance_report_page_painter.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>

#include "core/reports/plot_fit.h"
#include "ui/kit/theme.h"
#include "ui/reports/multi_plot_painter.h"

namespace zemlora {

namespace {

constexpr double kSide = 16;           // the details block's inset
constexpr double kDirectionColumn = 52;
constexpr double kPlotAreaHeight = 300;
constexpr double kTableInset = 28;
constexpr double kSignatureRight = 40;
constexpr double kSignatureLine = 150;
constexpr double kBottomGap = 30;
constexpr double kCompassSize = 100;

// Values and texts may be Hindi whatever the page's language: Noto Sans Devanagari comes first (its
// Latin letters are Noto Sans' own), so every script is shaped without a fallback search.
QFont pageFont(double pixelSize, bool bold) {
  QFont font;
  font.setFamilies({QStringLiteral("Noto Sans Devanagari"), QStringLiteral("Noto Sans"), QStringLiteral("Noto Color Emoji")});
  // The fraction is dropped, so 12.7 gives a 12-pixel font; measuring and drawing both come
  // through here and get the same size.
  font.setPixelSize(int(pixelSize));
  font.setBold(bold);
  // Hinting would snap glyphs to the device's pixels and break lines differently on screen and page.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// A paragraph whose first `boldLength` characters are bold, broken to `width`.
struct Paragraph {
  std::unique_ptr<QTextLayout> layout;
  double height = 0;
  double width = 0;
};

// Breaks the text line by line and stacks the lines from y = 0, so the whole layout can later be
// drawn at any point with one call. The height is the sum of the line heights: two lines of 15
// give 30.
Paragraph paragraph(const QString& text, qsizetype boldLength, double pixelSize, double width) {
  Paragraph result;
  result.layout = std::make_unique<QTextLayout>(text, pageFont(pixelSize, false));
  if (boldLength > 0) {
    QTextLayout::FormatRange range;
    range.start = 0;
    range.length = int(boldLength);
    range.format.setFontWeight(QFont::Bold);
    result.layout->setFormats({range});
  }
  QTextOption option;
  // A word wider than the column is split inside the word, so a long unbroken value stays within
  // the width.
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  result.layout->setTextOption(option);
  result.layout->beginLayout();
  double y = 0;
  for (QTextLine line = result.layout->createLine(); line.isValid(); line = result.layout->createLine()) {
    line.setLineWidth(width);
    line.setPosition(QPointF(0, y));
    y += line.height();
    result.width = std::max(result.width, line.naturalTextWidth());
  }
  result.layout->endLayout();
  result.height = y;
  return result;
}

double lineHeight(double pixelSize, bool bold) { return QFontMetricsF(pageFont(pixelSize, bold)).height(); }

// The land details at the left: each row, then its extra rows.
double landColumn(const AdvanceReportInput& input, double width, QPainter* painter, QPointF at) {
  // The position in this list doubles as the land row number passed to printedExtraRows, so
  // changing the order would attach the extra rows to other headings.
  static const QStringList keys{"mauja", "thanaNo", "thana", "anchal", "district", "pin"};
  double y = 0;
  const auto row = [&](const QString& heading, const QString& value) {
    const QString bold = heading + QStringLiteral(": ");
    const Paragraph p = paragraph(bold + value, bold.size(), 11, width);
    // Without a painter the function only measures. layOut and paint share this code, so the
    // reserved height matches the drawing as long as both pass the same width.
    if (painter) p.layout->draw(painter, at + QPointF(0, y));
    y += p.height;
  };
  for (int i = 0; i < keys.size(); ++i) {
    row(input.heading(keys[i]), input.value(keys[i]));
    for (const AdvanceReportInput::ExtraRow& extra : input.printedExtraRows(i)) row(extra.label, extra.value);
  }
  return y;
}

// The boundaries: the heading in its column, the value beside it.
double directionColumn(const AdvanceReportInput& input, double width, QPainter* painter, QPointF at) {
  static const QStringList keys{"north", "south", "east", "west"};
  double y = 0;
  for (const QString& key : keys) {
    const QString title = input.heading(key) + QStringLiteral(":");
    const Paragraph heading = paragraph(title, title.size(), 11, kDirectionColumn);
    // The value gets what the heading column leaves, about 335 - 52 = 283 page pixels; the lower
    // bound of 1 keeps the width positive for a narrow block.
    const Paragraph value = paragraph(input.value(key), 0, 11, std::max(1.0, width - kDirectionColumn));
    if (painter) {
      heading.layout->draw(painter, at + QPointF(0, y));
      value.layout->draw(painter, at + QPointF(kDirectionColumn, y));
    }
    // The taller of the two sets the step, so a wrapped value pushes the next boundary down
    // instead of running into it.
    y += std::max(heading.height, value.height) + 2;
  }
  return y;
}

void drawCompass(QPainter& painter, const QRectF& box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF c = box.center();
  const double r = box.width() / 2 - 14;
  const QColor ink = Theme::color(Theme::Role::PlotOutline);
  painter.setPen(QPen(ink, 1.2));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(c, r, r);
  // The needle: north dark, south light.
  const double w = r * 0.28;
  QPolygonF north{c + QPointF(0, -r), c + QPointF(w, 0), c + QPointF(-w, 0)};
  QPolygonF south{c + QPointF(0, r), c + QPointF(w, 0), c + QPointF(-w, 0)};
  painter.setBrush(Theme::color(Theme::Role::PlotMark));
  painter.drawPolygon(north);
  painter.setBrush(Qt::white);
  painter.drawPolygon(south);
  painter.drawLine(c + QPointF(-r, 0), c + QPointF(r, 0));
  const QFont font = pageFont(11, true);
  painter.setFont(font);
  painter.setPen(ink);
  const QFontMetricsF metrics(font);
  const auto letter = [&](const QString& text, QPointF centre) {
    const QRectF rect(centre.x() - 10, centre.y() - metrics.height() / 2, 20, metrics.height());
    painter.drawText(rect, Qt::AlignCenter, text);
  };
  letter(QStringLiteral("N"), c + QPointF(0, -r - 8));
  letter(QStringLiteral("S"), c + QPointF(0, r + 8));
  letter(QStringLiteral("E"), c + QPointF(r + 8, 0));
  letter(QStringLiteral("W"), c + QPointF(-r - 8, 0));
  painter.restore();
}

// One line on the font's own baseline, so cells whose texts need a fallback font still line up.
void drawOneLine(QPainter& painter, const QRectF& cell, Qt::Alignment horizontal, const QString& text) {
  const QFontMetricsF metrics(painter.font());
  const double width = metrics.horizontalAdvance(text);
  // Only centring is told apart; other alignments start at the left edge. Nothing is wrapped or
  // cut here, so a text wider than a centred cell sticks out equally on both sides.
  const double x = horizontal == Qt::AlignHCenter ? cell.left() + (cell.width() - width) / 2 : cell.left();
  painter.drawText(QPointF(x, cell.top() + metrics.ascent()), text);
}

// The box before turning: the item's position is its top left corner, and the size is measured.
// The huge rectangle sets no practical limit on the width, so line breaks come only from the text
// itself.
QRectF textBox(const CustomTextItem& item) {
  const QFontMetricsF metrics(pageFont(item.fontSize, item.bold));
  const QRectF bounds = metrics.boundingRect(QRectF(0, 0, 1e6, 1e6), Qt::AlignLeft | Qt::AlignTop, item.text);
  return QRectF(item.position, bounds.size());
}

// Turns about the box's centre. QTransform applies the last added step first: the centre goes to
// the origin, the rotation happens there, and the first translate brings it back. paint and
// textOutline both use this, so the click area follows the drawn text.
QTransform textTurn(const CustomTextItem& item) {
  const QPointF c = textBox(item).center();
  return QTransform().translate(c.x(), c.y()).rotate(item.rotation).translate(-c.x(), -c.y());
}

}  // namespace

AdvanceReportPagePainter::AdvanceReportPagePainter(const AdvanceReportInput& input, const AdvanceReportState& state)
    : _input(input), _state(state) {
  layOut();
}

void AdvanceReportPagePainter::layOut() {
  // Gap, title, gap, bar of 3 and a space of 16. paint repeats the 4, 1 and 3 when it places the
  // title and its bar, so they must change together.
  double y = 4 + lineHeight(16, true) + 1 + 3 + 16;
  _detailsTop = y;
  const double blockWidth = kPageWidth - 2 * kSide;
  const double leftWidth = blockWidth / 3;
  // Of the block's 563, the left column gets about 188 and the right one about 335 after the gap
  // of 40. paint must arrive at the same widths, or lines would break differently from the
  // measured height.
  const double rightWidth = blockWidth - leftWidth - 40;
  _detailsHeight = std::max(landColumn(_input, leftWidth, nullptr, {}), directionColumn(_input, rightWidth, nullptr, {}));
  y += _detailsHeight + 5;
  _plotArea = QRectF(0, y, kPageWidth, kPlotAreaHeight);
  _tableTop = _plotArea.bottom() + 9;
}

void AdvanceReportPagePainter::paint(QPainter& painter) const {
  painter.save();
  const QRectF page(0, 0, kPageWidth, kPageHeight);
  painter.setClipRect(page);
  painter.fillRect(page, Qt::white);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  const QColor ink = Theme::color(Theme::Role::PlotOutline);
  painter.setPen(ink);

  // The title and its bar.
  const QFont titleFont = pageFont(16, true);
  const double titleHeight = lineHeight(16, true);
  painter.setFont(titleFont);
  drawOneLine(painter, QRectF(0, 4, kPageWidth, titleHeight), Qt::AlignHCenter, _input.heading("report"));
  const double barTop = 4 + titleHeight + 1;
  painter.fillRect(QRectF((kPageWidth - 170) / 2, barTop, 170, 3), ink);

  // The land details beside the boundaries, the compass over the block's top-right corner.
  const double blockWidth = kPageWidth - 2 * kSide;
  const double leftWidth = blockWidth / 3;
  landColumn(_input, leftWidth, &painter, QPointF(kSide, _detailsTop));
  const double rightX = kSide + leftWidth + 40;
  directionColumn(_input, kPageWidth - kSide - rightX, &painter, QPointF(rightX, _detailsTop));
  drawCompass(painter, QRectF(kPageWidth - kSide + 35 - kCompassSize, _detailsTop - 6, kCompassSize, kCompassSize));

  // The plots.
  painter.save();
  // The plot painter is given only a size, so the origin moves to the area's corner. The clip is
  // intersected to stay inside the page clip, and the restore undoes both for the table.
  painter.translate(_plotArea.topLeft());
  painter.setClipRect(QRectF(QPointF(0, 0), _plotArea.size()), Qt::IntersectClip);
  MultiPlotPainter(_state).paint(painter, _plotArea.size());
  painter.restore();

  // The khata table.
  const double column = kPageWidth / 3;
  static const QStringList columns{"khata", "khesra", "rakba"};
  painter.setPen(ink);
  painter.setFont(pageFont(11, true));
  const double headerHeight = lineHeight(11, true);
  for (int c = 0; c < 3; ++c)
    drawOneLine(painter, QRectF(c * column, _tableTop, column, headerHeight), Qt::AlignHCenter, _input.heading(columns[c]));
  double y = _tableTop + headerHeight + 1;
  painter.fillRect(QRectF(kTableInset, y, kPageWidth - 2 * kTableInset, 3), ink);
  y += 3;
  painter.setFont(pageFont(10, false));
  const double rowHeight = lineHeight(10, false);
  for (const AdvanceReportInput::KhataRow& row : _input.khataRows) {
    const QString cells[] = {row.khata, row.khesra, row.rakba};
    for (int c = 0; c < 3; ++c)
      drawOneLine(painter, QRectF(c * column, y, column, rowHeight), Qt::AlignHCenter, cells[c]);
    y += rowHeight;
  }

  // The signature block at the bottom right, its lines left-aligned.
  const QFont signFont = pageFont(10, false);
  const QFontMetricsF plain(signFont);
  const QString signature = _input.heading("signature") + QStringLiteral(": ");
  const QString mobile = _input.heading("mobile") + QStringLiteral(": ");
  // The widest of the three lines sets the block's width, the second counted with its 150
  // signature line; the block then starts far enough left for that widest line to end 40 before
  // the page edge.
  const double width = std::max({plain.horizontalAdvance(_input.heading("surveyor")),
                                 plain.horizontalAdvance(signature) + kSignatureLine,
                                 plain.horizontalAdvance(mobile + _input.value("mobile"))});
  const double h = plain.height();
  const double left = kPageWidth - kSignatureRight - width;
  // Counted up from the bottom: three lines and the two gaps of 5 between them end 30 above the
  // page edge.
  double top = kPageHeight - kBottomGap - (3 * h + 10);
  painter.setFont(signFont);
  drawOneLine(painter, QRectF(left, top, width + kSignatureRight, h), Qt::AlignLeft, _input.heading("surveyor"));
  top += h + 5;
  drawOneLine(painter, QRectF(left, top, width + kSignatureRight, h), Qt::AlignLeft, signature);
  const double lineX = left + plain.horizontalAdvance(signature);
  // Centred on the text's baseline: 0.75 above it and 0.75 below.
  painter.fillRect(QRectF(lineX, top + plain.ascent() - 0.75, kSignatureLine, 1.5), ink);
  top += h + 5;
  drawOneLine(painter, QRectF(left, top, width + kSignatureRight, h), Qt::AlignLeft, mobile + _input.value("mobile"));

  // The user's texts, in list order.
  for (const CustomTextItem& item : _state.textItems()) {
    painter.save();
    // Combined with the current transform instead of replacing it, so the offset and scale set by
    // the caller still apply.
    painter.setTransform(textTurn(item), true);
    painter.setFont(pageFont(item.fontSize, item.bold));
    painter.setPen(QColor::fromRgba(item.color));
    painter.drawText(textBox(item), Qt::AlignLeft | Qt::AlignTop, item.text);
    painter.restore();
  }
  painter.restore();
}

QImage AdvanceReportPagePainter::render(double pixelRatio) const {
  // 32-bit pixels are the painter's fast road; the PDF writer packs them to three bytes.
  QImage image(int(std::lround(kPageWidth * pixelRatio)), int(std::lround(kPageHeight * pixelRatio)),
               QImage::Format_RGB32);
  // A size of zero or one too large to allocate gives a null image, which no painter can work on.
  if (image.isNull()) return image;
  // A new QImage holds undefined pixels, and rounding can leave a strip the page does not quite
  // cover: at a ratio of 1.5 the page is 892.5 wide in an image of 893.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(pixelRatio, pixelRatio);
  paint(painter);
  painter.end();
  return image;
}

QPolygonF AdvanceReportPagePainter::textOutline(int index) const {
  if (index < 0 || index >= int(_state.textItems().size())) return {};
  const CustomTextItem& item = _state.textItems()[size_t(index)];
  return textTurn(item).map(QPolygonF(textBox(item)));
}

std::optional<int> AdvanceReportPagePainter::textAt(QPointF point) const {
  // Texts are clipped at the page edge when drawn, so the part of a text beyond it cannot be hit
  // either.
  if (!QRectF(0, 0, kPageWidth, kPageHeight).contains(point)) return std::nullopt;
  for (int i = int(_state.textItems().size()) - 1; i >= 0; --i)
    if (textOutline(i).containsPoint(point, Qt::OddEvenFill)) return i;
  return std::nullopt;
}

std::optional<int> AdvanceReportPagePainter::plotAt(QPointF point) const {
  if (!_plotArea.contains(point)) return std::nullopt;
  // The point is moved into the plot area's own coordinates: (100, 250) in an area that starts at
  // y = 200 becomes (100, 50).
  return PlotFit::plotAt(_state.plots(), point - _plotArea.topLeft());
}

}  // namespace zemlora
