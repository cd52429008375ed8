/*
 * Renders a sample land report off screen and examines the pixels, then exports the same layout to
 * PDF and compares the two. Layout coordinates are in page units of 794 by 1123, and the default
 * render uses three pixels per unit, which is why positions are multiplied by 3. The export test
 * runs the poppler command-line tools on the saved file, so these must be installed.
 */
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/reports/report_pdf_generator.h"
#include "pdf_tools.h"
#include "temp_home.h"
#include "ui/reports/report_page_painter.h"
#include "ui/reports/report_pdf_export.h"

using namespace zemlora;
using zemlora::test::readPpm;
using zemlora::test::runPdfTool;

namespace {

// The number of calculation lines sets the length of the column: a handful fits the page, 60
// overflow it.
ReportA4Layout sampleLayout(bool hindi, int lines = 3) {
  const Language language = hindi ? Language::Hindi : Language::English;
  QStringList calculation;
  for (int i = 0; i < lines; ++i) calculation << QStringLiteral("Rectangle %1: Length=12, Width=10").arg(i + 1);
  return ReportA4Layout::fromForm({"Home plot", "Rampur", "Sita Devi", "12", "345/2", "Road", "River", "Ram", "Shyam"},
                                  calculation, "360.00 sq.ft", "360.00 sq.ft", language);
}

// Copies row by row because QImage pads each scan line to a multiple of 4 bytes. A row of 2382
// pixels has 7146 bytes of colour but occupies 7148, and those two extra bytes would shift every
// later row against the unpadded PPM data.
QByteArray packedRgb(const QImage& image) {
  const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
  QByteArray bytes;
  for (int y = 0; y < rgb.height(); ++y)
    bytes.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), qsizetype(rgb.width()) * 3);
  return bytes;
}

// The lowest row holding anything but white.
int lowestInk(const QImage& image) {
  for (int y = image.height() - 1; y >= 0; --y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) return y;
  return -1;
}

// Greys, black and white have an HSV saturation of 0, so plain black text never counts as colour,
// not even at its smoothed edges.
bool hasColour(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (QColor(image.pixel(x, y)).hsvSaturation() > 120) return true;
  return false;
}

bool hasInk(const QImage& image, const QRect& area) {
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGray(image.pixel(x, y)) < 100) return true;
  return false;
}

TEST(ReportPagePainter, PageIsDrawnOffScreenAtThreeTimesItsSize) {
  const QImage page = ReportPagePainter::render(sampleLayout(false));
  // 794 * 3 = 2382 and 1123 * 3 = 3369.
  EXPECT_EQ(page.size(), QSize(2382, 3369));
  // The letterhead space stays blank; the text starts below it, inside the margins.
  EXPECT_FALSE(hasInk(page, QRect(0, 0, 2382, (32 + 250) * 3 - 1)));
  // The 32-unit margin, the 250-unit letterhead space and a further 16 units put this area's top
  // at 298 * 3 = 894.
  EXPECT_TRUE(hasInk(page, QRect(32 * 3, (32 + 250 + 16) * 3, 600, 90)));
  EXPECT_FALSE(hasInk(page, QRect(0, 0, 32 * 3 - 1, 3369)));
}

TEST(ReportPagePainter, HindiAndTheHeadingEmojiRender) {
  const QImage english = ReportPagePainter::render(sampleLayout(false));
  const QImage hindi = ReportPagePainter::render(sampleLayout(true));
  // The first heading's row: "🧾 भूमि विवरण" carries a colour emoji, "Land Details" is black only.
  const QRect heading(32 * 3, (32 + 250 + 16) * 3, 730 * 3, 34 * 3);
  EXPECT_TRUE(hasInk(hindi, heading));
  EXPECT_TRUE(hasColour(hindi, heading)) << "the emoji did not render in colour";
  EXPECT_FALSE(hasColour(english, heading));
  EXPECT_NE(english, hindi);
}

TEST(ReportPagePainter, ALongColumnShrinksToStayOnThePage) {
  const ReportPagePainter fits(sampleLayout(false, 5).blocks());
  EXPECT_EQ(fits.shrink(), 1.0);
  const ReportPagePainter tall(sampleLayout(false, 60).blocks());
  // The column has 1123 - 2 * 32 = 1059 units between the margins; anything taller has to be
  // scaled down.
  EXPECT_GT(tall.columnHeight(), 1123 - 64);
  EXPECT_LT(tall.shrink(), 1.0);
  // At scale 1 a pixel row equals a page unit, so the limits below need no factor.
  const QImage page = tall.render(1);
  const int lowest = lowestInk(page);
  // Together the two bounds accept a lowest row from 1062 to 1091: a column shrunk too much fails
  // the first, one shrunk too little fails the second.
  EXPECT_GT(lowest, 1123 - 32 - 30);  // the footer reaches down to the margin…
  EXPECT_LE(lowest, 1123 - 32);       // …and no further
}

TEST(ReportPdfExport, SavedPdfHoldsExactlyTheOffScreenPicture) {
  test::TempHome home;
  const ReportA4Layout layout = sampleLayout(true);
  const auto written = ReportPdfExport::exportPage(layout, home.file("out"), "page");
  ASSERT_TRUE(written.ok()) << written.error.toStdString();
  const QImage page = ReportPagePainter::render(layout);

  bool ok = false;
  const QString info = QString::fromUtf8(runPdfTool("pdfinfo", {written.path}, &ok));
  ASSERT_TRUE(ok) << "pdfinfo (poppler-utils) is needed";
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.28 x 841.89 pts \\(A4\\)"))) << info.toStdString();
  // The newline after the 1 keeps a count such as 12 from matching.
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();

  const QString list = QString::fromUtf8(runPdfTool("pdfimages", {"-list", written.path}, &ok));
  const QStringList rows = list.split('\n', Qt::SkipEmptyParts);
  // pdfimages prints two header rows and then one row per image, so three rows mean exactly one
  // image. The assertion also guards the access to rows[2].
  ASSERT_EQ(rows.size(), 3) << list.toStdString();
  const QStringList columns = rows[2].simplified().split(' ');
  // Skips page, number and type; what remains is width, height, colour space, components, bits per
  // component and encoding. An encoding of "image" rules out JPEG.
  EXPECT_EQ(columns.mid(3, 6), QStringList({"2382", "3369", "rgb", "3", "8", "image"}));

  // Lossless: the stored pixels are the picture's.
  runPdfTool("pdfimages", {written.path, home.file("img")}, &ok);
  const auto stored = readPpm(home.file("img-000.ppm"));
  ASSERT_EQ(stored.width, 2382);
  // Compared inside EXPECT_TRUE so that a mismatch doesn't print two arrays of about 24 million
  // bytes.
  EXPECT_TRUE(stored.rgb == packedRgb(page));

  // And a viewer shows that picture: poppler's rendering at the picture's size matches it closely
  // (the picture is a hair narrower than A4, so glyph edges are resampled by a fraction of a pixel).
  runPdfTool("pdftoppm", {"-scale-to-x", "2382", "-scale-to-y", "3369", "-singlefile", written.path, home.file("view")},
             &ok);
  const auto viewed = readPpm(home.file("view.ppm"));
  ASSERT_EQ(viewed.width, 2382);
  ASSERT_EQ(viewed.height, 3369);
  const QByteArray expected = packedRgb(page);
  // 64 bits, since 24 million differences of up to 255 can exceed the range of an int.
  qint64 total = 0;
  qsizetype far = 0;
  for (qsizetype i = 0; i < expected.size(); ++i) {
    // The casts to uchar matter where char is signed: 0x80 and 0x7F would otherwise differ by 255
    // instead of 1.
    const int d = std::abs(int(uchar(expected[i])) - int(uchar(viewed.rgb[i])));
    total += d;
    if (d > 64) ++far;
  }
  // The average may be off by less than one level of 255, and under 0.5 % of the channel values,
  // about 120,000, may differ by more than 64. The first bound catches an overall shift in colour,
  // the second misplaced glyphs.
  EXPECT_LT(double(total) / expected.size(), 1.0);
  EXPECT_LT(double(far) / expected.size(), 0.005);
}

}  // namespace
