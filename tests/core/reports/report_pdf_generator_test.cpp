#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/reports/report_pdf_generator.h"
#include "pdf_tools.h"

using zemlora::ReportPdfGenerator;
using zemlora::RgbPixels;
using zemlora::test::readPpm;
using zemlora::test::runPdfTool;

namespace {

// A picture with every channel varying, so a lossy or shuffled store shows; with white and coloured
// rows, and runs inside rows shorter and longer than a run-length code holds.
QByteArray pattern(int width, int height) {
  QByteArray rgb(qsizetype(width) * height * 3, Qt::Uninitialized);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      char* p = rgb.data() + (qsizetype(y) * width + x) * 3;
      if (y < 3) {  // white rows
        p[0] = p[1] = p[2] = char(255);
      } else if (y == 3) {  // one colour, not grey
        p[0] = char(10), p[1] = char(200), p[2] = char(30);
      } else if (y % 5 == 0 && x > 7) {  // a grey run to the end of the row
        p[0] = p[1] = p[2] = char(128);
      } else {
        p[0] = char(x * 7 + y);
        p[1] = char(y * 5 + (x / 3));
        p[2] = char((x ^ y) * 3);
      }
    }
  return rgb;
}

QString writeTemp(const QTemporaryDir& dir, const QByteArray& pdf) {
  const QString path = dir.filePath(QStringLiteral("page.pdf"));
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  return path;
}

TEST(ReportPdfGenerator, OneA4PageHoldingThePictureLosslessly) {
  const int width = 301, height = 58;  // rows longer than one run
  const QByteArray rgb = pattern(width, height);
  // The same picture as packed rows with padding and as 32-bit words gives the same file.
  const qsizetype padded = width * 3 + 5;
  QByteArray paddedRows(padded * height, '\x55');
  QByteArray words(qsizetype(width) * height * 4, Qt::Uninitialized);
  for (int y = 0; y < height; ++y) {
    memcpy(paddedRows.data() + y * padded, rgb.constData() + y * width * 3, width * 3);
    for (int x = 0; x < width; ++x) {
      const auto* p = reinterpret_cast<const unsigned char*>(rgb.constData()) + (y * width + x) * 3;
      const quint32 word = 0xff000000u | (quint32(p[0]) << 16) | (quint32(p[1]) << 8) | p[2];
      memcpy(words.data() + (y * width + x) * 4, &word, 4);
    }
  }
  const auto bytes = [](const QByteArray& a) { return reinterpret_cast<const unsigned char*>(a.constData()); };
  const QByteArray pdf = ReportPdfGenerator::generateFromImage({bytes(rgb), width, height, width * 3});
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(ReportPdfGenerator::generateFromImage({bytes(paddedRows), width, height, padded}), pdf);
  EXPECT_EQ(ReportPdfGenerator::generateFromImage(
                {bytes(words), width, height, width * 4, RgbPixels::Layout::Word32}),
            pdf);

  QTemporaryDir dir;
  const QString path = writeTemp(dir, pdf);
  bool ok = false;
  QByteArray complaints;
  const QString info = QString::fromUtf8(runPdfTool("pdfinfo", {path}, &ok, &complaints));
  ASSERT_TRUE(ok) << "pdfinfo (poppler-utils) is needed";
  EXPECT_TRUE(complaints.isEmpty()) << complaints.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+595.28 x 841.89 pts \\(A4\\)"))) << info.toStdString();

  const QString list = QString::fromUtf8(runPdfTool("pdfimages", {"-list", path}, &ok));
  ASSERT_TRUE(ok);
  const QStringList rows = list.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 3) << list.toStdString();  // two header lines and one image
  const QStringList columns = rows[2].simplified().split(' ');
  // page num type width height color comp bpc enc
  EXPECT_EQ(columns[3], QString::number(width));
  EXPECT_EQ(columns[4], QString::number(height));
  EXPECT_EQ(columns[5], "rgb");
  EXPECT_EQ(columns[7], "8");
  EXPECT_EQ(columns[8], "image");  // not jpeg

  runPdfTool("pdfimages", {path, dir.filePath("out")}, &ok);
  ASSERT_TRUE(ok);
  const auto extracted = readPpm(dir.filePath("out-000.ppm"));
  EXPECT_EQ(extracted.width, width);
  EXPECT_EQ(extracted.height, height);
  EXPECT_TRUE(extracted.rgb == rgb) << "the stored pixels differ from the picture";
}

TEST(ReportPdfGenerator, PictureIsCentredAndFitsThePage) {
  struct Case {
    int width, height;
    const char* placement;  // the content stream's matrix
  };
  const Case cases[] = {
      {2382, 3369, "q 595.2455 0 0 841.89 0.0173 0 cm /Im0 Do Q\n"},  // the page picture: nearly exact
      {100, 100, "q 595.28 0 0 595.28 0 123.305 cm /Im0 Do Q\n"},     // square: centred vertically
      {400, 100, "q 595.28 0 0 148.82 0 346.535 cm /Im0 Do Q\n"},
  };
  for (const Case& c : cases) {
    const QByteArray white(qsizetype(c.width) * c.height * 3, '\xff');
    const QByteArray pdf = ReportPdfGenerator::generateFromImage(
        {reinterpret_cast<const unsigned char*>(white.constData()), c.width, c.height, c.width * 3});
    EXPECT_TRUE(pdf.contains(c.placement)) << c.width << "x" << c.height;
  }
}

TEST(ReportPdfGenerator, NothingForAnEmptyPicture) {
  const unsigned char pixel[3] = {0, 0, 0};
  EXPECT_TRUE(ReportPdfGenerator::generateFromImage({}).isEmpty());
  EXPECT_TRUE(ReportPdfGenerator::generateFromImage({pixel, 0, 1, 3}).isEmpty());
  EXPECT_TRUE(ReportPdfGenerator::generateFromImage({pixel, 1, 1, 2}).isEmpty());  // rows too short
  EXPECT_FALSE(ReportPdfGenerator::generateFromImage({pixel, 1, 1, 3}).isEmpty());
}

}  // namespace
