/*
 * Runs whole plan imports against a temporary home folder, with a fake file dialog and a fake PDF
 * renderer in place of the platform's. An import asks for a file, copies it into Documents under a
 * name made from the clock, then decodes the copy or renders its page, and reports through a
 * result and a progress object. The fixture owns the fakes and the clock that the import borrows,
 * so tests steer a run by setting fields on them first. The last test drives the progress object
 * alone, on real timers.
 */
#include <coroutine>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "core/map/plan_import.h"
#include "temp_home.h"
#include "terrawick/plugins/file_selector.h"
#include "terrawick/plugins/pdf_render.h"

using namespace zemlora;
using terrawick::plugins::FileTypeGroup;
using terrawick::plugins::PlatformError;
using Status = PlanImportResult::Status;

namespace {

// Holds an awaiting coroutine until the test opens it.
struct Gate {
  // Not owned: the frame belongs to the task that the test holds, so that task must still exist
  // when the gate opens.
  std::coroutine_handle<> waiting;
  // The handle is cleared before resuming, since the coroutine may reach the gate again while it
  // runs and store a new one. Opening a gate nobody waits at does nothing and is not remembered.
  void open() {
    if (auto h = std::exchange(waiting, {})) h.resume();
  }
  auto operator co_await() {
    struct Awaiter {
      Gate& gate;
      // Suspends even if open() was called earlier, so a test has to open the gate after the
      // coroutine has arrived.
      bool await_ready() const noexcept { return false; }
      void await_suspend(std::coroutine_handle<> h) { gate.waiting = h; }
      void await_resume() const noexcept {}
    };
    return Awaiter{*this};
  }
};

class FakeFiles final : public terrawick::plugins::FileSelector {
public:
  std::optional<QString> answer;
  bool unavailable = false;
  Gate* gate = nullptr;  // when set, the dialog stays open until the gate opens
  QList<QList<FileTypeGroup>> asked;

  // The request is recorded before the failure and the gate, so a test can count dialogs that
  // failed or are still open.
  QCoro::Task<std::optional<QString>> openFile(QList<FileTypeGroup> groups) override {
    asked << groups;
    if (unavailable) terrawick::plugins::throwNotAvailable("Choosing files");
    if (gate) co_await *gate;
    co_return std::optional<QString>(answer);  // a copy: QCoro moves from what co_return names
  }
};

class FakePdf final : public terrawick::plugins::PdfRender {
public:
  QSizeF page{595, 842};
  // Empty means success; otherwise the error leaves through the task and reaches the import where
  // it awaits the page size.
  std::string failure;  // the code pageSize fails with
  QSize imageSize;      // what renderPage gives; invalid: the size asked for
  QList<QSize> rendered;
  QList<QString> opened;

  QCoro::Task<QSizeF> pageSize(QString path, int) override {
    opened << path;
    if (!failure.empty()) throw PlatformError(failure, QStringLiteral("fake failure"));
    co_return page;
  }
  QCoro::Task<QImage> renderPage(QString, int, QSize pixels) override {
    // Records the size asked for, which can differ from the size of the image handed back.
    rendered << pixels;
    QImage image(imageSize.isValid() ? imageSize : pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(qRgba(0, 0, 0, 255));
    co_return image;
  }
};

QImage picture(int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(qRgb(200, 180, 150));
  return image;
}

class PlanImportTest : public ::testing::Test {
protected:
  // The fake PDFs hold no real page; their size and content come from FakePdf. The Documents
  // folder is not made here.
  void SetUp() override {
    QDir().mkpath(home.file("scan.v2"));
    QDir().mkpath(home.file("site.v1"));
    picture(30, 20).save(home.file("photo.jpg"), "JPEG");
    // The format has to be named, because Qt otherwise takes it from the file suffix and this name
    // has none.
    picture(12, 8).save(home.file("site.v1/scan"), "PNG");
    write("scan.v2/Plan.PDF", "%PDF-1.4 fake");
    write("plan.pdf", "%PDF-1.4 fake");
    write("broken.jpg", "not a picture at all");
  }

  void write(const QString& name, const QByteArray& bytes) {
    QFile file(home.file(name));
    // A fatal assertion leaves only this helper; the calling SetUp carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Hands out pointers to the fixture's fakes and a clock that goes up by one per call. After a
  // run, `clock` therefore holds the last time the import was given, and tests build the expected
  // file names from it.
  PlanImport::Services services() {
    return {&files, &pdf, home.file("Documents"), [this] { return ++clock; }};
  }

  test::TempHome home;
  FakeFiles files;
  FakePdf pdf;
  qint64 clock = 1700000000000;
};

// A file that cannot be opened reads as empty.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(PlanImportTest, ImportsPicturesAndPdfPagesAndTellsWhatWentWrong) {
  struct Case {
    const char* what;
    QString file;
    double quality;
    std::string pdfFailure;
    QSizeF page;
    Status status;
    std::optional<PlanImportFailure> failure;
    QString copySuffix;  // after "map_<t>"; empty: nothing copied
    QSize planSize;
    QSize rendered;
    bool notice;
  };
  const QList<Case> cases{
      {"a photo", "photo.jpg", 3, "", {}, Status::Imported, {}, ".jpg", {30, 20}, {}, false},
      {"a picture without extension in a dotted folder", "site.v1/scan", 3, "", {}, Status::Imported, {}, "", {12, 8}, {}, false},
      {"a PDF at Medium", "plan.pdf", 3, "", {595, 842}, Status::Imported, {}, ".pdf", {1785, 2526}, {1785, 2526}, false},
      {"a PDF with a damaged quality renders at Medium", "plan.pdf", qQNaN(), "", {595, 842}, Status::Imported, {}, ".pdf", {1785, 2526}, {1785, 2526}, false},
      {"a PDF in capitals", "scan.v2/Plan.PDF", 2, "", {100, 50}, Status::Imported, {}, ".PDF", {200, 100}, {200, 100}, false},
      {"an A0 sheet at Extreme is rendered smaller", "plan.pdf", 6, "", {2384, 3370}, Status::Imported, {}, ".pdf", {4, 4}, {9213, 13024}, true},
      {"a broken picture", "broken.jpg", 3, "", {}, Status::Failed, PlanImportFailure::UnreadablePicture, ".jpg", {}, {}, true},
      {"a broken PDF", "plan.pdf", 3, "unreadable", {}, Status::Failed, PlanImportFailure::BrokenPdf, ".pdf", {}, {}, true},
      {"a PDF without pages", "plan.pdf", 3, "no_pages", {}, Status::Failed, PlanImportFailure::PdfWithoutPages, ".pdf", {}, {}, true},
      {"a PDF on a build without PDF pages", "plan.pdf", 3, "not_available", {}, Status::Failed, PlanImportFailure::Unavailable, ".pdf", {}, {}, true},
      {"a file gone before the copy", "gone.jpg", 3, "", {}, Status::Failed, PlanImportFailure::CopyFailed, "", {}, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    files.answer = home.file(c.file);
    pdf.failure = c.pdfFailure;
    pdf.page = c.page;
    // The reduced A0 sheet is the one imported row with a notice. Its fake page is 4 × 4, because
    // a real 9213 × 13024 image at four bytes a pixel would take about 480 MB. The requested size
    // is still checked through pdf.rendered.
    pdf.imageSize = c.notice && c.status == Status::Imported ? QSize(4, 4) : QSize();
    pdf.rendered.clear();
    PlanImport import(services());
    QList<bool> processing;
    // Collects the processing state at each change, to show that the run switched it on first;
    // after the run it must be off, on failure too.
    QObject::connect(&import.progress(), &PlanImportProgress::changed, [&] {
      processing << import.progress().isProcessing();
    });

    const PlanImportResult result = test::runTask(import.run(c.quality));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.failure, c.failure);
    EXPECT_EQ(!result.message.isEmpty(), c.notice) << qPrintable(result.message);
    EXPECT_FALSE(import.isRunning());
    ASSERT_FALSE(processing.isEmpty());
    EXPECT_TRUE(processing.first());
    EXPECT_FALSE(import.progress().isProcessing());

    // The same clock value is expected in the map_ name and in the img_ name below, so an import
    // may read the clock only once. A second read would set the two apart by one.
    const QString copy = home.file("Documents/map_%1").arg(clock) + c.copySuffix;
    // The suffix alone does not decide: the picture without an extension has an empty one too, yet
    // it is copied.
    if (c.copySuffix.isEmpty() && c.status == Status::Failed) {
      EXPECT_TRUE(result.originalFilePath.isEmpty());
      continue;
    }
    EXPECT_EQ(result.originalFilePath, copy);
    // Holds for the failed rows as well: a broken picture or PDF keeps its copy, and the result
    // still names it.
    EXPECT_EQ(bytesOf(copy), bytesOf(home.file(c.file)));  // a true copy; the picked file stays
    if (c.rendered.isValid()) {
      ASSERT_EQ(pdf.rendered.size(), 1);
      EXPECT_EQ(pdf.rendered.first(), c.rendered);
    }
    if (c.status != Status::Imported) {
      EXPECT_EQ(result.plan, nullptr);
      continue;
    }
    ASSERT_NE(result.plan, nullptr);
    EXPECT_EQ(result.plan->size(), c.planSize);
    if (c.rendered.isValid()) {
      EXPECT_EQ(result.cachedImagePath, home.file("Documents/img_%1.png").arg(clock));
      // Reads the size from the saved file, which proves the page was written to disk and not just
      // kept in memory.
      EXPECT_EQ(QImageReader(result.cachedImagePath).size(), c.planSize);
      // The renderer is given the copy, so the plan no longer depends on the file the user picked.
      EXPECT_EQ(pdf.opened.last(), copy);
      EXPECT_EQ(import.progress().progress(), 1.0);
    } else {
      // A picture needs no second file; its copy doubles as the cached image.
      EXPECT_EQ(result.cachedImagePath, copy);
    }
  }
  ASSERT_FALSE(files.asked.isEmpty());
  ASSERT_EQ(files.asked.first().size(), 1);
  EXPECT_EQ(files.asked.first().first().label, "files");
  EXPECT_EQ(files.asked.first().first().extensions, QStringList({"jpg", "png", "jpeg", "pdf"}));
}

TEST_F(PlanImportTest, PickingNothingChangesNothing) {
  PlanImport import(services());
  bool everProcessing = false;
  // Any change signal sets the flag, so a cancelled dialog must not touch the progress at all.
  QObject::connect(&import.progress(), &PlanImportProgress::changed, [&] { everProcessing = true; });
  const PlanImportResult result = test::runTask(import.run(3));
  EXPECT_EQ(result.status, Status::Cancelled);
  EXPECT_FALSE(everProcessing);
  // The folder may have been created, but nothing may be in it.
  EXPECT_FALSE(QDir(home.file("Documents")).exists() && !QDir(home.file("Documents")).isEmpty());
}

TEST_F(PlanImportTest, ASecondImportWhileOneRunsIsRefused) {
  // Declared before the import and its task, so it is destroyed after them and the suspended
  // dialog never refers to a dead gate.
  Gate gate;
  files.gate = &gate;
  files.answer = home.file("photo.jpg");
  PlanImport import(services());
  // The task starts at once and runs up to the gate, so the import counts as running before any
  // event loop turns.
  QCoro::Task<PlanImportResult> first = import.run(3);
  EXPECT_TRUE(import.isRunning());

  const PlanImportResult second = test::runTask(import.run(3));
  EXPECT_EQ(second.status, Status::Failed);
  EXPECT_EQ(second.failure, PlanImportFailure::Busy);
  EXPECT_FALSE(second.message.isEmpty());
  EXPECT_EQ(files.asked.size(), 1);  // no second dialog

  // Resumes the first import on this call stack; runTask then waits for whatever is left of it.
  gate.open();
  EXPECT_TRUE(test::runTask(std::move(first)).imported());
  EXPECT_FALSE(import.isRunning());
  // Without this the third import would stop at the gate with nobody to open it.
  files.gate = nullptr;
  const PlanImportResult third = test::runTask(import.run(3));
  EXPECT_TRUE(third.imported()) << int(third.status) << qPrintable(third.message);
}

TEST_F(PlanImportTest, MissingServicesAreToldToTheUser) {
  files.unavailable = true;
  PlanImport noDialog(services());
  PlanImportResult result = test::runTask(noDialog.run(3));
  EXPECT_EQ(result.failure, PlanImportFailure::Unavailable);
  EXPECT_TRUE(result.message.contains("not available")) << qPrintable(result.message);
  // The running mark must be cleared on the error path too, or the next import would be refused as
  // busy.
  EXPECT_FALSE(noDialog.isRunning());

  files.unavailable = false;
  files.answer = home.file("plan.pdf");
  PlanImport::Services withoutPdf = services();
  withoutPdf.pdf = nullptr;
  PlanImport noPdf(withoutPdf);
  result = test::runTask(noPdf.run(3));
  EXPECT_EQ(result.failure, PlanImportFailure::Unavailable);
  EXPECT_TRUE(result.message.contains("PDF")) << qPrintable(result.message);

  PlanImport::Services withoutDocuments = services();
  // The dialog and the PDF service both work here, so the empty folder is the sole reason to fail.
  withoutDocuments.documentsFolder.clear();
  PlanImport noDocuments(withoutDocuments);
  result = test::runTask(noDocuments.run(3));
  EXPECT_EQ(result.failure, PlanImportFailure::NoDocumentsFolder) << int(result.status) << qPrintable(result.message);
  EXPECT_FALSE(noDocuments.progress().isProcessing());
}

TEST_F(PlanImportTest, ReopensTheShownImageOrRendersAPdfAnew) {
  QDir().mkpath(home.file("Documents"));
  // 40 × 30 matches no size the fake renderer would give, so the plan's size tells which source
  // was used.
  picture(40, 30).save(home.file("Documents/img_1.png"), "PNG");
  QFile::copy(home.file("plan.pdf"), home.file("Documents/map_1.pdf"));
  QFile::copy(home.file("photo.jpg"), home.file("Documents/map_2.jpg"));
  PlanImport import(services());

  PlanImportResult result = test::runTask(import.reopen(home.file("Documents/map_1.pdf"), home.file("Documents/img_1.png"), 3));
  ASSERT_TRUE(result.imported());
  EXPECT_EQ(result.cachedImagePath, home.file("Documents/img_1.png"));
  EXPECT_EQ(result.plan->size(), QSize(40, 30));
  EXPECT_TRUE(pdf.rendered.isEmpty());

  // The rendered page was deleted: the PDF is rendered again into a new file.
  result = test::runTask(import.reopen(home.file("Documents/map_1.pdf"), home.file("Documents/img_0.png"), 2));
  ASSERT_TRUE(result.imported());
  // The missing img_0.png is not recreated; the new page takes its name from the clock.
  EXPECT_EQ(result.cachedImagePath, home.file("Documents/img_%1.png").arg(clock));
  // 595 × 842 at the quality passed to reopen, 2.
  EXPECT_EQ(result.plan->size(), QSize(1190, 1684));
  EXPECT_TRUE(QFile::exists(result.cachedImagePath));

  result = test::runTask(import.reopen(home.file("Documents/map_2.jpg"), std::nullopt, 3));
  ASSERT_TRUE(result.imported());
  EXPECT_EQ(result.cachedImagePath, home.file("Documents/map_2.jpg"));
  EXPECT_EQ(result.plan->size(), QSize(30, 20));

  // The fake renderer would accept the missing PDF, so the import has to look for the file itself
  // before rendering.
  for (const QString& gone : {home.file("Documents/map_9.jpg"), home.file("Documents/map_9.pdf")}) {
    result = test::runTask(import.reopen(gone, std::nullopt, 3));
    EXPECT_EQ(result.failure, PlanImportFailure::FileMissing) << qPrintable(gone);
    EXPECT_FALSE(result.message.isEmpty());
  }
}

TEST(PlanImportProgressTest, CreepsAtTheQualitysPaceUntilTheImportSetsOne) {
  PlanImportProgress progress;
  QList<double> seen;
  QObject::connect(&progress, &PlanImportProgress::changed, [&] { seen << progress.progress(); });
  progress.start(6.0);
  EXPECT_TRUE(progress.isProcessing());
  EXPECT_EQ(progress.periodMs(), 500);
  // The first value seen is the 0 set by start(); the second is the first tick, half a second
  // later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return seen.size() >= 2; }, 3000));
  EXPECT_NEAR(seen[1], 0.014, 1e-12);  // one tick of quality 6

  progress.start(3.0);  // a new import starts over
  EXPECT_EQ(progress.progress(), 0);
  EXPECT_EQ(progress.periodMs(), 250);
  progress.complete();
  EXPECT_EQ(progress.progress(), 1.0);
  // Reaching 1.0 does not stop the processing state; that takes end().
  EXPECT_TRUE(progress.isProcessing());
  progress.end();
  EXPECT_FALSE(progress.isProcessing());
  const qsizetype count = seen.size();
  // Longer than the 250 ms period, so a timer still running would have added a value.
  QTest::qWait(300);
  EXPECT_EQ(seen.size(), count);  // no tick after the end
}
