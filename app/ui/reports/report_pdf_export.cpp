/*
 * Turns a report layout into a PDF file on disk: draw, encode, write. Failures come back inside
 * the Written result, as a message in its second member.
 */
#include "ui/reports/report_pdf_export.h"

#include "core/async/in_background.h"
#include "core/reports/report_pdf_generator.h"
#include "platform/user_folders.h"
#include "ui/reports/report_page_painter.h"

namespace zemlora::ReportPdfExport {

ReportPdfFile::Written exportPage(const ReportA4Layout& layout, const QString& folder, const QString& fileName) {
  const QImage page = ReportPagePainter::render(layout);
  if (page.isNull()) return {{}, QStringLiteral("The page could not be drawn (not enough memory)")};
  // The generator gets a raw pointer into the image's pixels, so `page` has to outlive this call.
  const QByteArray pdf = ReportPdfGenerator::generateFromImage(
      {page.constBits(), page.width(), page.height(), page.bytesPerLine(), RgbPixels::Layout::Word32});
  return ReportPdfFile::write(folder, fileName, pdf);
}

QCoro::Task<ReportPdfFile::Written> exportToReportFolder(ReportA4Layout layout, QString fileName) {
  // The job owns its layout and name, so it does not depend on the caller's objects while the
  // coroutine is suspended.
  const auto work = [layout = std::move(layout), fileName = std::move(fileName)] {
    const QString folder = ReportPdfFile::simpleReportFolder(platform::UserFolders::documents());
    if (folder.isEmpty()) return ReportPdfFile::Written{{}, QStringLiteral("This computer has no documents folder")};
    return exportPage(layout, folder, fileName);
  };
  co_return co_await inBackground(work);
}

}  // namespace zemlora::ReportPdfExport
