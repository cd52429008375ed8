/*
 * Turns the report page into a PDF in three steps: painting to an image, packing it and writing
 * the file. Each step's failure comes back as a result with an empty path and a reason, so callers
 * test one result and need no exception for these cases.
 */
#include "ui/reports/advance_report_export.h"

#include "core/async/in_background.h"
#include "core/reports/advance_report_file.h"
#include "core/reports/report_pdf_generator.h"
#include "platform/user_folders.h"
#include "ui/reports/advance_report_page_painter.h"

namespace zemlora::AdvanceReportExport {

ReportPdfFile::Written exportPage(const AdvanceReportInput& input, const AdvanceReportState& state,
                                  const QString& folder, const QString& name, double pixelRatio) {
  const QImage page = AdvanceReportPagePainter(input, state).render(pixelRatio);
  if (page.isNull()) return {{}, QStringLiteral("The page could not be drawn (not enough memory)")};
  // Row length is passed beside the width because image rows may carry padding; the pixels belong
  // to page, which must outlive this call.
  const QByteArray pdf = ReportPdfGenerator::generateFromImage(
      {page.constBits(), page.width(), page.height(), page.bytesPerLine(), RgbPixels::Layout::Word32},
      {AdvanceReportFile::kMargin, false});
  if (pdf.isEmpty()) return {{}, QStringLiteral("The page could not be packed into a PDF")};
  return ReportPdfFile::write(folder, name, pdf);
}

QCoro::Task<ReportPdfFile::Written> exportToDownloads(AdvanceReportInput input, AdvanceReportState state,
                                                      QString name, double pixelRatio) {
  // The closure owns all it needs, so nothing the worker reads belongs to the caller.
  const auto work = [input = std::move(input), state = std::move(state), name = std::move(name), pixelRatio] {
    const QString folder = platform::UserFolders::downloads();
    if (folder.isEmpty()) return ReportPdfFile::Written{{}, QStringLiteral("This computer has no Downloads folder")};
    return exportPage(input, state, folder, name, pixelRatio);
  };
  co_return co_await inBackground(work);
}

}  // namespace zemlora::AdvanceReportExport
