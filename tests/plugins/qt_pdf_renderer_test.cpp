/*
 * Renders small PDFs made on the spot and checks page size, pixels and error codes. One document
 * comes from QPdfWriter; the pageless one is assembled by hand. The failing calls go through
 * failureCode, which turns the thrown error into a string that can be compared.
 */
#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include "pdf_render/qt_pdf_renderer.h"
#include "temp_home.h"

using terrawick::plugins::PlatformError;
using terrawick::plugins::QtPdfRenderer;

namespace {

// A one-page PDF of 200 × 100 points, its left half black.
void writeHalfBlackPage(const QString& path) {
  QPdfWriter writer(path);
  // At 72 dots per inch one painter unit is one point, so the 100-unit rectangle covers half of
  // the 200-point page.
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QSizeF(200, 100), QPageSize::Point));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  // Declared after the writer and so destroyed first, which ends the painting while the writer
  // still exists.
  QPainter painter(&writer);
  painter.fillRect(QRectF(0, 0, 100, 100), Qt::black);
}

// A well-formed PDF whose page tree holds no page.
QByteArray pagelessPdf() {
  // The cross-reference table must give the byte position of each object, so positions are noted
  // as the text grows. Its "0 3" covers the free entry 0 and the two objects; each entry is
  // exactly 20 bytes, with the offset padded to ten digits.
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> offsets;
  const QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [] /Count 0 >>"};
  for (qsizetype i = 0; i < objects.size(); ++i) {
    offsets << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 3\n0000000000 65535 f \n";
  for (qsizetype offset : offsets) pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size 3 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

// Returns "none" if the call does not throw, so an unexpected success fails the comparison.
// Exceptions of other types pass through to the test.
std::string failureCode(const std::function<void()>& call) {
  try {
    call();
  } catch (const PlatformError& error) {
    EXPECT_FALSE(error.message().isEmpty());
    return error.code();
  }
  return "none";
}

}  // namespace

TEST(QtPdfRenderer, RendersTheFirstPageAtTheAskedPixels) {
  zemlora::test::TempHome home;
  const QString path = home.file("plan.pdf");
  writeHalfBlackPage(path);
  QtPdfRenderer renderer;

  const QSizeF points = zemlora::test::runTask(renderer.pageSize(path, 0));
  EXPECT_NEAR(points.width(), 200, 0.5);
  EXPECT_NEAR(points.height(), 100, 0.5);

  const QImage image = zemlora::test::runTask(renderer.renderPage(path, 0, QSize(600, 300)));
  ASSERT_EQ(image.size(), QSize(600, 300));
  // The page is enlarged three times, so black ends at x = 300: pixel 100 lies inside it and pixel
  // 500 outside.
  EXPECT_EQ(image.pixelColor(100, 150), QColor(Qt::black));
  EXPECT_NE(image.pixelColor(500, 150), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(500, 150).alpha(), 0);  // the background stays transparent
}

TEST(QtPdfRenderer, NamesWhatIsWrongWithTheFile) {
  zemlora::test::TempHome home;
  QtPdfRenderer renderer;
  const auto write = [&](const QString& name, const QByteArray& bytes) {
    QFile file(home.file(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return home.file(name);
  };
  const QString broken = write("broken.pdf", "%PDF-1.4\nthis is not a document");
  const QString pageless = write("pageless.pdf", pagelessPdf());
  const QString good = home.file("good.pdf");
  writeHalfBlackPage(good);

  const QList<std::tuple<const char*, QString, int, std::string>> cases{
      {"damaged", broken, 0, "unreadable"},
      {"missing", home.file("missing.pdf"), 0, "unreadable"},
      {"no pages", pageless, 0, "no_pages"},
      {"no second page", good, 1, "no_pages"},
  };
  for (const auto& [what, path, page, code] : cases) {
    // Both operations must give the same code for the same bad file or page, whichever is called
    // first by the application.
    EXPECT_EQ(failureCode([&] { zemlora::test::runTask(renderer.pageSize(path, page)); }), code) << what;
    EXPECT_EQ(failureCode([&] { zemlora::test::runTask(renderer.renderPage(path, page, QSize(10, 10))); }), code) << what;
  }
  // The file and page are good here; the zero width alone causes the error, which has its own
  // code.
  EXPECT_EQ(failureCode([&] { zemlora::test::runTask(renderer.renderPage(good, 0, QSize(0, 10))); }), "render_failed");
}
