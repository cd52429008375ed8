/*
 * Exports the A4 preview for real into a temporary home folder and checks the file, the snack bar
 * and the fate of the screen. Save and share both write the PDF into the report folder; share then
 * passes its path to a recording share service. A finished export closes the preview, so tests
 * follow it with a guarded pointer, while an export that cannot write leaves it open for another
 * try.
 */
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "screens_fixture.h"
#include "terrawick/plugins/share.h"
#include "ui/reports/a4_report_preview_screen.h"
#include "recording_share.h"

using namespace zemlora;
using zemlora::test::ScreensEnv;

namespace {

using test::RecordingShare;

struct PreviewEnv {
  PreviewEnv()
      : env({}, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
              return std::strcmp(name, terrawick::plugins::Share::kRegistrarName) == 0 ? &share : nullptr;
            })) {
    // A window lower than the page: the saved picture must not depend on it.
    env.window.resize(450, 500);
  }

  A4ReportPreviewScreen* open(const QString& fileName = "Land_Report") {
    ReportA4Layout layout = ReportA4Layout::fromForm({"Plot", "", "", "", "", "", "", "", ""}, {"Square 1: Side=10"}, "100.00 sq.ft", "100.00 sq.ft",
                                                     Language::English);
    auto* preview = new A4ReportPreviewScreen(env.shell(), layout, fileName);
    env.navigator->push(preview);
    env.window.show();
    // Lets the pushed screen be laid out and shown before a test presses its buttons.
    QApplication::processEvents();
    return preview;
  }

  QString folder() const { return env.home.file("Documents/Zemlora Report"); }
  // Gives the text of the first snack bar among the overlays, or an empty string when there is
  // none.
  QString snackText() {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }

  // Stands before the environment, whose plugin lookup returns its address, so that it is
  // destroyed after it.
  RecordingShare share;
  ScreensEnv env;
};

// Waits up to 20 seconds for the watched object to be destroyed, which is how an export that
// closes its preview is recognised.
bool waitFor(const QPointer<QObject>& gone) {
  return ScreensEnv::waitUntil([&] { return gone.isNull(); }, 20000);
}

TEST(A4ReportPreview, SaveWritesTheA4PdfClosesThePreviewAndConfirmsInHindi) {
  PreviewEnv p;
  for (int round = 0; round < 2; ++round) {  // the second save replaces the first file
    A4ReportPreviewScreen* preview = p.open();
    const QPointer<QObject> watch(preview);
    preview->saveButton()->click();
    // The export has begun by the time the click returns, and both buttons are off, so a second
    // one cannot be started.
    EXPECT_TRUE(preview->isExporting());
    EXPECT_FALSE(preview->saveButton()->isEnabled());
    EXPECT_FALSE(preview->shareButton()->isEnabled());
    ASSERT_TRUE(waitFor(watch));
    QApplication::processEvents();
    EXPECT_EQ(p.snackText(), "PDF सफलतापूर्वक सेव हो गया");
    // Hidden files are listed too, so a leftover temporary file would be noticed.
    EXPECT_EQ(QDir(p.folder()).entryList(QDir::Files | QDir::Hidden), QStringList{"Land_Report.pdf"});
    QFile file(p.folder() + "/Land_Report.pdf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("%PDF-1.4"));
  }
  EXPECT_TRUE(p.share.shared.isEmpty());
}

TEST(A4ReportPreview, ShareWritesTheSameFileThenHandsItToTheShareService) {
  PreviewEnv p;
  // The leading blank must survive into the file name, as the path below shows.
  A4ReportPreviewScreen* preview = p.open(" a");
  const QPointer<QObject> watch(preview);
  preview->shareButton()->click();
  preview->saveButton()->click();  // ignored while the share runs
  ASSERT_TRUE(waitFor(watch));
  // The preview may be gone before the share service is called, hence a second wait.
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return !p.share.shared.isEmpty(); }));
  EXPECT_EQ(p.share.shared, QList<QStringList>{{p.folder() + "/ a.pdf"}});
  EXPECT_TRUE(QFile::exists(p.folder() + "/ a.pdf"));
  EXPECT_EQ(QDir(p.folder()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_NE(p.snackText(), "PDF सफलतापूर्वक सेव हो गया");
}

TEST(A4ReportPreview, FailuresAreToldWithTheirReasonAndThePreviewStays) {
  PreviewEnv p;
  // Something that is not a folder where the report folder belongs.
  QDir().mkpath(p.env.home.file("Documents"));
  // An empty file takes the name of the report folder, so the folder cannot be made.
  QFile blocker(p.folder());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();

  A4ReportPreviewScreen* preview = p.open();
  preview->saveButton()->click();
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return !preview->isExporting(); }, 20000));
  EXPECT_EQ(p.env.navigator->top(), preview);
  EXPECT_EQ(p.snackText(), "PDF बनाते समय त्रुटि आई: " + p.folder() + " is a file, not a folder");
  EXPECT_TRUE(preview->saveButton()->isEnabled());
  EXPECT_TRUE(preview->shareButton()->isEnabled());

  // The share service failing after the file is written: the file stays, the reason is told.
  QFile::remove(p.folder());
  p.share.fail = true;
  const QPointer<QObject> watch(preview);
  preview->shareButton()->click();
  // The preview closes even though sharing fails, because the PDF itself was written.
  ASSERT_TRUE(waitFor(watch));
  ASSERT_TRUE(ScreensEnv::waitUntil([&] { return p.snackText().startsWith("PDF बनाते"); }));
  EXPECT_EQ(p.snackText(), "PDF बनाते समय त्रुटि आई: No file manager could show it.");
  EXPECT_TRUE(QFile::exists(p.folder() + "/Land_Report.pdf"));
}

}  // namespace
