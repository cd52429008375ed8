/*
 * Brings a picture or the first page of a PDF into memory as a PlanPyramid, with its files kept in
 * the documents folder. run() has the user pick a file, copies it, then decodes the picture or
 * renders the page to a PNG; reopen() rebuilds a plan from its cached image or its original.
 * Copying, decoding and PNG writing happen on worker threads, and one PlanImportResult is handed
 * from step to step. run() holds _running from the file dialog until finish; reopen() does not use
 * that flag, so the two do not wait for each other.
 */
#include "core/map/plan_import.h"

#include <coroutine>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QImageReader>
#include <QImageWriter>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorosignal.h>

#include "core/async/in_background.h"
#include "core/async/pause.h"
#include "core/map/plan_import_rules.h"
#include "terrawick/plugins/file_selector.h"
#include "terrawick/plugins/pdf_render.h"

namespace zemlora {

namespace {

using terrawick::plugins::PlatformError;
using Status = PlanImportResult::Status;

// The pauses after a PDF page is ready: the bar shows full, then the plan appears.
constexpr int kFullBarDelayMs = 150;
constexpr int kShowPlanDelayMs = 300;
// PNG quality 80 is zlib level 1: a 100-megapixel page is written in seconds, not a minute.
constexpr int kRenderedPngQuality = 80;

// Paths already in the result are kept, so a failure after the copy still names the copied file,
// while the plan is dropped.
PlanImportResult failed(PlanImportResult result, PlanImportFailure failure, QString message) {
  result.status = Status::Failed;
  result.failure = failure;
  result.message = std::move(message);
  result.plan.reset();
  return result;
}

PlanImportResult noDocumentsFolder(PlanImportResult result) {
  return failed(std::move(result), PlanImportFailure::NoDocumentsFolder,
                QStringLiteral("This computer has no documents folder to keep the plan in."));
}

// A picture decoded and turned into a pyramid (worker thread).
struct Decoded {
  std::shared_ptr<const PlanPyramid> plan;
  // Set whenever `plan` is null; run() and reopen() dereference it on that condition without a
  // further check.
  std::optional<PlanImportFailure> failure;
  QString message;
};

Decoded decodePicture(const QString& path) {
  if (!QFileInfo::exists(path))
    return {nullptr, PlanImportFailure::FileMissing, QStringLiteral("The plan file %1 was not found.").arg(path)};
  QImageReader reader(path);
  // Turns the picture as its stored orientation asks, so a photo taken sideways comes out upright.
  reader.setAutoTransform(true);
  const QSize size = reader.size();
  // The size is checked before the pixels are decoded. The 64-bit product matters: 50000 × 50000
  // is 2.5 billion, more than a 32-bit int holds. A format that cannot tell its size beforehand
  // passes on to read().
  if (size.isValid() && qint64(size.width()) * size.height() > PlanImportRules::kMaxPicturePixels)
    return {nullptr, PlanImportFailure::PictureTooLarge,
            QStringLiteral("This picture is too large to open (%1 × %2 pixels; at most %3 megapixels).")
                .arg(size.width())
                .arg(size.height())
                .arg(PlanImportRules::kMaxPicturePixels / 1'000'000)};
  // Qt refuses images over 256 MB by default; the pixel limit above is ours. 8 bytes a pixel covers
  // decoders that read 16-bit channels.
  reader.setAllocationLimit(int(PlanImportRules::kMaxPicturePixels * 8 / (1024 * 1024)) + 1);
  // The allocation limit still applies to a picture whose size was not known above; if it is
  // exceeded, read() returns a null image.
  QImage image = reader.read();
  if (image.isNull())
    return {nullptr, PlanImportFailure::UnreadablePicture,
            QStringLiteral("This picture could not be opened (%1). It may be damaged or not a JPG or PNG image.")
                .arg(reader.errorString())};
  auto plan = PlanPyramid::build(std::move(image));
  if (!plan)
    return {nullptr, PlanImportFailure::UnreadablePicture,
            QStringLiteral("This picture is too large for the memory left on this computer.")};
  return {std::move(plan), std::nullopt, {}};
}

// Copies the picked file into the documents folder (worker thread); the reason on failure.
std::optional<QString> copyPlan(const QString& from, const QString& to) {
  const QString folder = QFileInfo(to).absolutePath();
  // mkpath() also succeeds when the folder is there already.
  if (!QDir().mkpath(folder)) return QStringLiteral("the folder %1 cannot be created").arg(folder);
  QFile source(from);
  if (!source.exists()) return QStringLiteral("%1 no longer exists").arg(from);
  // QFile::copy() does not overwrite, so a file already at `to` makes this fail and its reason is
  // returned.
  if (!source.copy(to)) return source.errorString();
  return std::nullopt;
}

std::optional<QString> writePng(const QImage& image, const QString& path) {
  // QSaveFile writes to a temporary file and puts it in place on commit(), so a write that fails
  // halfway leaves no partial PNG under the target name.
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  QImageWriter writer(&file, "png");
  writer.setQuality(kRenderedPngQuality);
  if (!writer.write(image)) {
    // Discards what was written so far. The reason is taken from the writer, as the encoder can
    // fail without a file error.
    file.cancelWriting();
    return writer.errorString();
  }
  // Errors that show up late, such as a full disk, can still surface here, so the PNG counts as
  // written once this succeeds.
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

// Codes not listed here become Unavailable, for which pdfMessage() passes on the plugin's own
// text.
PlanImportFailure failureOf(const PlatformError& error) {
  if (error.code() == "unreadable") return PlanImportFailure::BrokenPdf;
  if (error.code() == "no_pages") return PlanImportFailure::PdfWithoutPages;
  if (error.code() == "render_failed") return PlanImportFailure::RenderFailed;
  return PlanImportFailure::Unavailable;
}

QString pdfMessage(PlanImportFailure failure, const PlatformError& error) {
  switch (failure) {
    case PlanImportFailure::BrokenPdf:
      return QStringLiteral("This PDF could not be opened. It may be damaged or protected by a password.");
    case PlanImportFailure::PdfWithoutPages:
      return QStringLiteral("This PDF has no pages.");
    case PlanImportFailure::RenderFailed:
      return QStringLiteral("The PDF page could not be rendered: %1").arg(error.message());
    default:
      return error.message();
  }
}

// Renders the first page of the PDF at `result.originalFilePath` into "img_<nowMs>.png" and decodes
// it into a pyramid. Touches nothing but its arguments, so it survives its caller going away.
QCoro::Task<PlanImportResult> renderPdf(PlanImport::Services services, PlanImportResult result, double quality,
                                        qint64 nowMs) {
  if (!services.pdf)
    co_return failed(std::move(result), PlanImportFailure::Unavailable,
                     QStringLiteral("Opening PDF plans is not available in this version of Zemlora."));
  QImage page;
  std::optional<PlanImportRules::RenderSize> size;
  try {
    const QSizeF points = co_await services.pdf->pageSize(result.originalFilePath, 0);
    // The quality and the page size together decide the pixels to render; without a result there
    // is nothing to ask the renderer for.
    size = PlanImportRules::renderSize(points, quality);
    if (!size)
      co_return failed(std::move(result), PlanImportFailure::BrokenPdf,
                       QStringLiteral("The first page of this PDF has no usable size."));
    page = co_await services.pdf->renderPage(result.originalFilePath, 0, size->pixels);
  } catch (const PlatformError& error) {
    const PlanImportFailure failure = failureOf(error);
    co_return failed(std::move(result), failure, pdfMessage(failure, error));
  }
  if (page.isNull())
    co_return failed(std::move(result), PlanImportFailure::RenderFailed, QStringLiteral("The PDF page could not be rendered."));

  const QString target = PlanImportRules::renderedPath(services.documentsFolder, nowMs);
  // The page is written and turned into a pyramid at once; both only read the pixels.
  QFutureWatcher<std::optional<QString>> writing;
  // Each lambda captures its own QImage, which shares the pixels by reference count, so the page
  // is not duplicated for the two threads.
  const auto saving = [page, target] { return writePng(page, target); };
  writing.setFuture(QtConcurrent::run(saving));
  const auto build = [page] { return PlanPyramid::build(page); };
  // The pixels live on through the lambdas' shares.
  page = QImage();
  auto plan = co_await inBackground(build);
  // The signal comes once. If the write ended while the pyramid was being built, waiting for it
  // now would not end, so the state is asked first.
  if (!writing.isFinished()) co_await qCoro(&writing, &QFutureWatcherBase::finished);
  // The write is checked before the pyramid, so when both fail the file error is the one reported.
  if (const std::optional<QString> why = writing.result())
    co_return failed(std::move(result), PlanImportFailure::WriteFailed,
                     QStringLiteral("The rendered page could not be saved as %1: %2").arg(target, *why));
  if (!plan)
    co_return failed(std::move(result), PlanImportFailure::RenderFailed,
                     QStringLiteral("The rendered page is too large for the memory left on this computer."));
  result.status = Status::Imported;
  result.cachedImagePath = target;
  result.plan = std::move(plan);
  // An import that succeeded can carry a message too, so callers tell success from failure by the
  // status and not by an empty text.
  if (size->reduced) result.message = PlanImportRules::reducedQualityNotice(quality, *size);
  co_return result;
}

}  // namespace

PlanImport::PlanImport(Services services, QObject* parent) : QObject(parent), _services(std::move(services)) {}

qint64 PlanImport::now() const {
  // Without a clock among the services, the system time is used.
  return _services.nowMs ? _services.nowMs() : QDateTime::currentMSecsSinceEpoch();
}

QCoro::Task<PlanImportResult> PlanImport::run(double pdfQuality) {
  pdfQuality = PlanImportRules::qualityFrom(pdfQuality);
  // Returns without finish(), which would clear _running and end the progress of the import
  // already under way.
  if (_running)
    co_return failed({}, PlanImportFailure::Busy, QStringLiteral("A plan is being imported already. Please wait for it to finish."));
  if (!_services.files)
    co_return failed({}, PlanImportFailure::Unavailable, QStringLiteral("Choosing files is not available in this version of Zemlora."));
  // Set before the first co_await, so a second call made while the file dialog is open is refused.
  _running = true;
  // This object can be destroyed during any co_await. The guarded pointer then turns null, and the
  // services are copied so that later steps need no member to reach them.
  QPointer<PlanImport> self(this);
  const Services services = _services;
  // Ends the running state however the import ends, unless this object went first.
  const auto finish = [self](PlanImportResult result) {
    if (self) {
      self->_running = false;
      self->_progress.end();
    }
    return result;
  };

  std::optional<QString> picked;
  try {
    const QList<terrawick::plugins::FileTypeGroup> groups{
        {PlanImportRules::fileTypeLabel(), PlanImportRules::fileTypeExtensions()}};
    picked = co_await services.files->openFile(groups);
  } catch (const PlatformError& error) {
    co_return finish(failed({}, PlanImportFailure::Unavailable, error.message()));
  }
  // A dialog closed without a choice ends with a default result and no message. `self` is tested
  // here because the next lines use members.
  if (!picked || picked->isEmpty() || !self) co_return finish({});

  // Started after the dialog, so the time spent choosing a file is not part of the progress.
  _progress.start(pdfQuality);
  PlanImportResult result;
  if (services.documentsFolder.isEmpty())
    co_return finish(noDocumentsFolder(std::move(result)));
  // One time goes into both the copy's path and, for a PDF, the rendered page's path, so the two
  // files of an import carry the same stamp.
  const qint64 t = now();
  const QString copy = PlanImportRules::copyPath(services.documentsFolder, t, PlanImportRules::extensionOf(*picked));
  const auto copying = [from = *picked, copy] { return copyPlan(from, copy); };
  const std::optional<QString> copyError = co_await inBackground(copying);
  if (copyError)
    co_return finish(failed(std::move(result), PlanImportFailure::CopyFailed,
                            QStringLiteral("The plan could not be copied into the documents folder: %1").arg(*copyError)));
  // From here on the result names the copy, so the plan does not depend on the picked file staying
  // where it was.
  result.originalFilePath = copy;

  if (PlanImportRules::isPdf(copy)) {
    result = co_await renderPdf(services, std::move(result), pdfQuality, t);
    // A failure is reported at once. Without this object there is no progress bar left to show
    // full, so the pauses are skipped too.
    if (!result.imported() || !self) co_return finish(std::move(result));
    co_await Pause(std::chrono::milliseconds(kFullBarDelayMs));
    // Tested again, as the object may have gone during the pause; finish() makes its own test
    // after the second one.
    if (self) self->_progress.complete();
    co_await Pause(std::chrono::milliseconds(kShowPlanDelayMs));
    co_return finish(std::move(result));
  }

  const auto decoding = [copy] { return decodePicture(copy); };
  Decoded decoded = co_await inBackground(decoding);
  if (!decoded.plan) co_return finish(failed(std::move(result), *decoded.failure, decoded.message));
  result.status = Status::Imported;
  // A picture needs no rendering, so both paths name the same copy.
  result.cachedImagePath = copy;
  result.plan = std::move(decoded.plan);
  co_return finish(std::move(result));
}

// The path arguments are taken by value because a coroutine can outlive the strings its caller
// passed.
QCoro::Task<PlanImportResult> PlanImport::reopen(QString originalFilePath, std::optional<QString> cachedImagePath,
                                                 double pdfQuality) {
  pdfQuality = PlanImportRules::qualityFrom(pdfQuality);
  // The members are read before the first co_await and none are used after it, so this object may
  // go away while the plan is loading.
  const Services services = _services;
  const qint64 t = now();
  PlanImportResult result;
  result.originalFilePath = originalFilePath;
  // Whether the shown image is still there is a question for the disk, so it is asked off this thread.
  enum class Source { Cached, RenderedPdf, Original };
  const QString cached = cachedImagePath.value_or(QString());
  const auto finding = [cached, originalFilePath] {
    // The cached image comes first because it spares rendering the PDF again.
    if (!cached.isEmpty() && QFileInfo::exists(cached)) return Source::Cached;
    // A missing PDF falls through to the original, which then reports it missing.
    if (PlanImportRules::isPdf(originalFilePath) && QFileInfo::exists(originalFilePath)) return Source::RenderedPdf;
    return Source::Original;
  };
  const Source source = co_await inBackground(finding);
  // The page is rendered into a PNG named after the current time, so the result's cachedImagePath
  // can differ from the one passed in, and the caller has to take over the new path.
  if (source == Source::RenderedPdf) {
    if (services.documentsFolder.isEmpty())
      co_return noDocumentsFolder(std::move(result));
    co_return co_await renderPdf(services, std::move(result), pdfQuality, t);
  }
  const QString image = source == Source::Cached ? cached : originalFilePath;
  const auto decoding = [image] { return decodePicture(image); };
  Decoded decoded = co_await inBackground(decoding);
  if (!decoded.plan) co_return failed(std::move(result), *decoded.failure, decoded.message);
  result.status = Status::Imported;
  // Names the file that was decoded: the cached image when it was found, otherwise the original.
  result.cachedImagePath = image;
  result.plan = std::move(decoded.plan);
  co_return result;
}

}  // namespace zemlora
