#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"

namespace terrawick::plugins {

class PdfRender : public Plugin {
public:
  static constexpr const char* kRegistrarName = "terrawick.pdf_render";
  const char* registrarName() const override { return kRegistrarName; }

  // PNG bytes of the given page (0-based) at the given scale.
  virtual QCoro::Task<QByteArray> renderPage(QString pdfPath, int page, double scale) = 0;
};

}  // namespace terrawick::plugins
