#include "ui/reports/report_pdf_export.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorosignal.h>

#include "core/reports/report_pdf_generator.h"
#include "platform/user_folders.h"
#include "ui/reports/report_page_painter.h"

namespace zemlora::ReportPdfExport {

ReportPdfFile::Written exportPage(const ReportA4Layout& layout, const QString& folder, const QString& fileName) {
  const QImage page = ReportPagePainter::render(layout);
  if (page.isNull()) return {{}, QStringLiteral("The page could not be drawn (not enough memory)")};
  const QByteArray pdf = ReportPdfGenerator::generateFromImage(
      {page.constBits(), page.width(), page.height(), page.bytesPerLine(), RgbPixels::Layout::Word32});
  return ReportPdfFile::write(folder, fileName, pdf);
}

QCoro::Task<ReportPdfFile::Written> exportToReportFolder(ReportA4Layout layout, QString fileName) {
  QFutureWatcher<ReportPdfFile::Written> watcher;
  watcher.setFuture(QtConcurrent::run([layout = std::move(layout), fileName = std::move(fileName)] {
    const QString folder = ReportPdfFile::simpleReportFolder(platform::UserFolders::documents());
    if (folder.isEmpty()) return ReportPdfFile::Written{{}, QStringLiteral("This computer has no documents folder")};
    return exportPage(layout, folder, fileName);
  }));
  if (!watcher.isFinished()) co_await qCoro(&watcher, &QFutureWatcherBase::finished);
  co_return watcher.result();
}

}  // namespace zemlora::ReportPdfExport
