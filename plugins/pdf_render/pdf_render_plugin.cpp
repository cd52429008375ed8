#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/pdf_render.h"

namespace {

class UnavailablePdfRender final : public terrawick::plugins::PdfRender {
public:
  QCoro::Task<QByteArray> renderPage(QString, int, double) override {
    terrawick::plugins::throwNotAvailable("Opening PDF plans");
    co_return QByteArray();
  }
};

}  // namespace

void PdfRenderPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new UnavailablePdfRender()));
}
