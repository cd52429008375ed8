#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/map/plan_import_progress.h"
#include "core/map/plan_pyramid.h"

namespace terrawick::plugins {
class FileSelector;
class PdfRender;
}  // namespace terrawick::plugins

namespace zemlora {

// Why an import or a reopening ended without a plan.
enum class PlanImportFailure {
  Busy,                // another import is running
  Unavailable,         // this build cannot choose files or render PDF pages
  NoDocumentsFolder,
  CopyFailed,
  FileMissing,         // a saved project's plan file is gone
  UnreadablePicture,
  PictureTooLarge,
  BrokenPdf,
  PdfWithoutPages,
  RenderFailed,
  WriteFailed,
};

struct PlanImportResult {
  enum class Status { Imported, Cancelled, Failed };
  Status status = Status::Cancelled;
  std::optional<PlanImportFailure> failure;
  // Failed: what to tell the user. Imported: a notice for the user, or empty (a PDF page rendered at
  // a lower quality than chosen says so here).
  QString message;
  // The copy in the documents folder, set as soon as it exists (a failure after the copy leaves it
  // there, and the screen has started a new project by then).
  QString originalFilePath;
  // The image shown: the copy itself for a picture, the rendered page for a PDF.
  QString cachedImagePath;
  std::shared_ptr<const PlanPyramid> plan;

  bool imported() const { return status == Status::Imported; }
};

// Brings a plan into the map measurer: the user picks a picture (jpg, jpeg, png) or a PDF, the file is
// copied into the documents folder as "map_<time>.<ext>", a PDF's first page is rendered at the
// chosen quality and kept as "img_<time>.png", and the picture is decoded into a PlanPyramid. The
// disk, the decoding and the rendering all run off the UI thread; `progress()` says meanwhile how far
// it is. One import at a time: a second one asked for while one runs is refused.
class PlanImport : public QObject {
  Q_OBJECT
public:
  struct Services {
    terrawick::plugins::FileSelector* files = nullptr;  // none: choosing files is not available
    terrawick::plugins::PdfRender* pdf = nullptr;       // none: PDF plans are not available
    QString documentsFolder;                             // empty: the computer has none
    std::function<qint64()> nowMs;                       // none: the system clock
  };

  explicit PlanImport(Services services, QObject* parent = nullptr);

  bool isRunning() const { return _running; }
  PlanImportProgress& progress() { return _progress; }

  // The whole import, from the file dialog to the decoded plan, a PDF's page at `pdfQuality`.
  // Cancelled when the user picks nothing (or this object goes meanwhile).
  QCoro::Task<PlanImportResult> run(double pdfQuality);

  // Opens the plan of a saved layer, off the UI thread: the image at `cachedImagePath` when that file
  // exists; else, for a PDF original, its first page rendered anew at `pdfQuality` into a new
  // "img_<time>.png" (the result's cachedImagePath then differs, and the layer should be written back
  // with it); else the original picture.
  QCoro::Task<PlanImportResult> reopen(QString originalFilePath, std::optional<QString> cachedImagePath,
                                       double pdfQuality);

private:
  qint64 now() const;

  Services _services;
  PlanImportProgress _progress;
  bool _running = false;
};

}  // namespace zemlora
