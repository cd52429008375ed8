#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/pdf_render.h"

#ifdef TERRAWICK_HAVE_QTPDF
#include "pdf_render/qt_pdf_renderer.h"
#else
namespace {

// Builds without QtPdf (the Windows one) say so when a PDF is opened.
class UnavailablePdfRender final : public terrawick::plugins::PdfRender {
public:
  QCoro::Task<QSizeF> pageSize(QString, int) override {
    terrawick::plugins::throwNotAvailable("Opening PDF plans");
    // Never reached, but the co_return makes this function a coroutine, so the error is kept in
    // the task and thrown where the caller awaits it.
    co_return QSizeF();
  }
  QCoro::Task<QImage> renderPage(QString, int, QSize) override {
    terrawick::plugins::throwNotAvailable("Opening PDF plans");
    co_return QImage();
  }
};

}  // namespace
#endif

void PdfRenderPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
#ifdef TERRAWICK_HAVE_QTPDF
  auto* plugin = new terrawick::plugins::QtPdfRenderer();
#else
  auto* plugin = new UnavailablePdfRender();
#endif
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(plugin));
}
