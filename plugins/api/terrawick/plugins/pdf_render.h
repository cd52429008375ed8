#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

// Pages of a PDF file as images. Both calls do their work off the caller's thread and fail with a
// PlatformError: "unreadable" (not a PDF it can open, or locked by a password), "no_pages" (the page
// does not exist), "render_failed" (no image came out, e.g. not enough memory), "not_available".
class PdfRender : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.pdf_render";
  const char* registrarName() const override { return kRegistrarName; }

  // The size of page `page` (0-based) in points (1/72 inch), so the caller can choose the pixels.
  virtual QCoro::Task<QSizeF> pageSize(QString pdfPath, int page) = 0;
  // Page `page` rendered at exactly `pixels` on a transparent background, uncropped.
  virtual QCoro::Task<QImage> renderPage(QString pdfPath, int page, QSize pixels) = 0;
};

}  // namespace terrawick::plugins
