#pragma once

#include <qcoro/qcorotask.h>

#include "core/reports/advance_report_input.h"
#include "core/reports/advance_report_state.h"
#include "core/reports/report_pdf_file.h"

namespace zemlora::AdvanceReportExport {

// Draws the advance report page off screen at `pixelRatio`, wraps it in a one-page A4 PDF with
// 20-point margins and writes it as `folder`/`name`.pdf, whole or not at all. On the calling thread.
ReportPdfFile::Written exportPage(const AdvanceReportInput& input, const AdvanceReportState& state,
                                  const QString& folder, const QString& name, double pixelRatio);

// The same into the Downloads folder on a worker thread, from copies of the page's input and state,
// so the window stays live and the page may close meanwhile.
QCoro::Task<ReportPdfFile::Written> exportToDownloads(AdvanceReportInput input, AdvanceReportState state,
                                                      QString name, double pixelRatio);

}  // namespace zemlora::AdvanceReportExport
