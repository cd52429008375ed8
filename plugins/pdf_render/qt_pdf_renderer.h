#pragma once

#include "terrawick/plugins/pdf_render.h"

namespace terrawick::plugins {

// PDF pages through QtPdf. Each call opens the document on a worker thread, does its one thing and
// closes it again, so nothing stays open between calls and the caller's thread never waits.
class QtPdfRenderer final : public PdfRender {
public:
  QCoro::Task<QSizeF> pageSize(QString pdfPath, int page) override;
  QCoro::Task<QImage> renderPage(QString pdfPath, int page, QSize pixels) override;
};

}  // namespace terrawick::plugins
