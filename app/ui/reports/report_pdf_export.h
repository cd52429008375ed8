#pragma once

#include <qcoro/qcorotask.h>

#include "core/reports/report_a4_layout.h"
#include "core/reports/report_pdf_file.h"

namespace zemlora::ReportPdfExport {

// Draws the page off screen at its own size and pixel ratio, wraps the picture in a one-page A4 PDF
// and writes it as `folder`/`fileName`.pdf. Runs on the calling thread.
ReportPdfFile::Written exportPage(const ReportA4Layout& layout, const QString& folder, const QString& fileName);

// The same into the documents' "Zemlora Report" folder, on a worker thread, so the window stays live
// while the page is drawn, packed and written.
QCoro::Task<ReportPdfFile::Written> exportToReportFolder(ReportA4Layout layout, QString fileName);

}  // namespace zemlora::ReportPdfExport
