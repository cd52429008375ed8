/*
 * Tests the file side of the advance report: its name, the sharpness of its page picture and the
 * PDF made from that picture. The name and ratio tests are plain tables of input and result. The
 * page test builds a white picture in memory, turns it into a PDF, checks the drawing commands in
 * the bytes and then has pdfimages read the written file.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/reports/advance_report_file.h"
#include "core/reports/report_pdf_generator.h"
#include "pdf_tools.h"

using namespace zemlora;

namespace {

TEST(AdvanceReportFile, NamesAreTrimmedAskedForWhenBlankAndCheckedLikeEveryReportName) {
  struct Case {
    QString typed;
    QString problem;
    QString saveName;
    QString shareName;
  };
  // A blank name is reported as a problem, yet chosenName still gives a fallback: one with the
  // time for saving, a fixed one for sharing. Bad names such as "a/b" come back unchanged, so
  // chosenName does not replace the check by nameProblem.
  const Case cases[] = {
      {"  Plot 7  ", "", "Plot 7", "Plot 7"},  // blanks around a name go
      {"", "Please enter file name", "land_report_1700000000123", "report"},
      {"   ", "Please enter file name", "land_report_1700000000123", "report"},
      {"a/b", "A file name cannot contain \"/\" or \"\\\".", "a/b", "a/b"},
      {"lpt1", "\"lpt1\" is a name Windows reserves; choose another.", "lpt1", "lpt1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AdvanceReportFile::nameProblem(c.typed), c.problem) << c.typed.toStdString();
    EXPECT_EQ(AdvanceReportFile::chosenName(c.typed, false, 1700000000123), c.saveName);
    EXPECT_EQ(AdvanceReportFile::chosenName(c.typed, true, 1700000000123), c.shareName);
  }
  EXPECT_EQ(AdvanceReportFile::savedMessage("Plot 7"), "Saved as Plot 7.pdf");
}

TEST(AdvanceReportFile, PictureRatioFollowsTheScreenBetweenThreeAndSix) {
  struct Case {
    double screen, ratio;
  };
  // The ratio is four times the screen's, held between 3 and 6: 0.5 gives 2 and is raised to 3,
  // 1.25 gives 5, and 2 gives 8 and is cut to 6.
  for (const Case& c : {Case{0.5, 3}, Case{1, 4}, Case{1.25, 5}, Case{1.5, 6}, Case{2, 6}})
    EXPECT_EQ(AdvanceReportFile::pixelRatio(c.screen), c.ratio) << c.screen;
}

TEST(AdvanceReportFile, PageHasTwentyPointMarginsAndThePictureStretchedOverTheRest) {
  // A 595 × 842 page at ratio 4.
  const int width = 2380, height = 3368;
  // Three bytes per pixel without row padding, which is why the stride passed below is width * 3.
  const QByteArray white(qsizetype(width) * height * 3, '\xff');
  const QByteArray pdf = ReportPdfGenerator::generateFromImage(
      {reinterpret_cast<const unsigned char*>(white.constData()), width, height, width * 3},
      {AdvanceReportFile::kMargin, false});
  // The margin comes off both sides: 595.28 - 40 = 555.28 and 841.89 - 40 = 801.89, placed at 20,
  // 20.
  EXPECT_TRUE(pdf.contains("q 555.28 0 0 801.89 20 20 cm /Im0 Do Q\n"));
  EXPECT_TRUE(pdf.contains("/MediaBox [0 0 595.28 841.89]"));
  // No space left for a picture: nothing.
  EXPECT_TRUE(ReportPdfGenerator::generateFromImage(
                  {reinterpret_cast<const unsigned char*>(white.constData()), 1, 1, 3}, {300, false})
                  .isEmpty());

  QTemporaryDir dir;
  QFile file(dir.filePath("advance.pdf"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(pdf);
  // Closing flushes the buffered bytes before the other program opens the file.
  file.close();
  bool ok = false;
  const QString list = QString::fromUtf8(test::runPdfTool("pdfimages", {"-list", file.fileName()}, &ok));
  ASSERT_TRUE(ok);
  // The picture is embedded with its full pixel count, however small it is drawn on the page.
  EXPECT_TRUE(list.contains(" 2380  3368 ")) << list.toStdString();
}

}  // namespace
