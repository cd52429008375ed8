/*
 * Measures and renders PDF pages on worker threads and returns the results to awaiting coroutines.
 * Each public call wraps its work in a lambda, inWorker runs it through QtConcurrent, and withPage
 * loads the document and checks the page before the work starts. Failures cross the thread
 * boundary as values and become exceptions again on the caller's side.
 */
#include "pdf_render/qt_pdf_renderer.h"

#include <optional>
#include <variant>

#include <QFutureWatcher>
#include <QPdfDocument>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorosignal.h>

namespace terrawick::plugins {

namespace {

// Holds a result or an error. A PlatformError thrown inside the worker would reach the caller as
// Qt's generic unhandled exception and lose its code.
template <typename T>
using Outcome = std::variant<T, PlatformError>;

// All load failures share the code "unreadable"; only the message tells them apart.
PlatformError loadError(QPdfDocument::Error error, const QString& path) {
  switch (error) {
    case QPdfDocument::Error::FileNotFound:
      return PlatformError("unreadable", QStringLiteral("%1 was not found.").arg(path));
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
      return PlatformError("unreadable", QStringLiteral("%1 is protected by a password.").arg(path));
    default:
      return PlatformError("unreadable", QStringLiteral("%1 is not a PDF that can be read.").arg(path));
  }
}

// Opens the document on this (worker) thread and hands it with the checked page to `use`.
template <typename T, typename F>
Outcome<T> withPage(const QString& path, int page, F use) {
  // Created, used and destroyed on the worker thread, so no QPdfDocument is shared between
  // threads.
  QPdfDocument document(nullptr);
  const QPdfDocument::Error error = document.load(path);
  if (error != QPdfDocument::Error::None) return loadError(error, path);
  // Pages are 0-based: a three-page document accepts 0 to 2.
  if (page < 0 || page >= document.pageCount()) {
    document.close();
    return PlatformError("no_pages", document.pageCount() == 0
                                         ? QStringLiteral("%1 has no pages.").arg(path)
                                         : QStringLiteral("%1 has no page %2.").arg(path).arg(page + 1));
  }
  Outcome<T> outcome = use(document);
  document.close();
  return outcome;
}

// Callers pass a named lambda: GCC 12 destroys a temporary lambda argument of a coroutine twice.
template <typename T, typename F>
QCoro::Task<T> inWorker(const F& work) {
  QFutureWatcher<Outcome<T>> watcher;
  watcher.setFuture(QtConcurrent::run(work));
  // Work that is already done needs no wait. If it ends just after this test, the signal is still
  // not lost, because the watcher delivers it through this thread's event loop, which must be
  // running.
  if (!watcher.isFinished()) co_await qCoro(&watcher, &QFutureWatcherBase::finished);
  Outcome<T> outcome = watcher.result();
  // Back in the awaiting coroutine, the stored error is thrown and so reaches whoever awaits the
  // task.
  if (auto* error = std::get_if<PlatformError>(&outcome)) throw *error;
  co_return std::get<T>(std::move(outcome));
}

}  // namespace

QCoro::Task<QSizeF> QtPdfRenderer::pageSize(QString pdfPath, int page) {
  // Captures copies because it runs on another thread. As a local it lives in this coroutine's
  // frame until the await below ends, which inWorker needs, since it takes the lambda by
  // reference.
  const auto measure = [pdfPath, page] {
    return withPage<QSizeF>(pdfPath, page, [page](QPdfDocument& document) -> Outcome<QSizeF> {
      return document.pagePointSize(page);
    });
  };
  co_return co_await inWorker<QSizeF>(measure);
}

QCoro::Task<QImage> QtPdfRenderer::renderPage(QString pdfPath, int page, QSize pixels) {
  // True when either side is zero or negative, for example 0 × 800; such a size is refused before
  // any worker starts.
  if (pixels.isEmpty())
    throw PlatformError("render_failed", QStringLiteral("A page cannot be rendered at %1 × %2 pixels.")
                                             .arg(pixels.width())
                                             .arg(pixels.height()));
  const auto render = [pdfPath, page, pixels] {
    return withPage<QImage>(pdfPath, page, [page, pixels](QPdfDocument& document) -> Outcome<QImage> {
      QImage image = document.render(page, pixels);
      // QtPdf signals a failed render with a null image, which is turned into an error value here
      // so that callers never receive an empty picture as success.
      if (image.isNull())
        return PlatformError("render_failed", QStringLiteral("not enough memory for %1 × %2 pixels")
                                                  .arg(pixels.width())
                                                  .arg(pixels.height()));
      return image;
    });
  };
  co_return co_await inWorker<QImage>(render);
}

}  // namespace terrawick::plugins
