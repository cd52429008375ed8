/*
 * Publishes a printing service that refuses each request: printPdf ignores the document and name
 * and reports through throwNotAvailable.
 */
#include "registrants.h"
#include "terrawick/plugin_registrar.h"
#include "terrawick/plugins/printing.h"

namespace {

class UnavailablePrinting final : public terrawick::plugins::Printing {
public:
  QCoro::Task<bool> printPdf(QByteArray, QString) override {
    terrawick::plugins::throwNotAvailable("Printing");
    // Keeps the body a coroutine, so the error surfaces at co_await.
    co_return false;
  }
};

}  // namespace

void PrintingPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(new UnavailablePrinting()));
}
