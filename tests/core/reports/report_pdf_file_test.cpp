/*
 * Writes reports to a real disk under a temporary home and reads them back, covering the folder's
 * creation, replacement of an earlier file and the reasons given for failure. Each write returns a
 * path and an error text, and the tests compare these with what the folder then holds. The failure
 * test builds on one good file, "keep.pdf", which has to survive the later refused writes.
 */
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/reports/report_pdf_file.h"
#include "temp_home.h"

namespace ReportPdfFile = zemlora::ReportPdfFile;
using zemlora::test::TempHome;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty content also proves
// that the file exists.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(ReportPdfFile, WritesIntoTheReportFolderCreatingItAndReplacesAnEarlierFile) {
  TempHome home;
  const QString folder = ReportPdfFile::simpleReportFolder(home.file("Documents"));
  EXPECT_EQ(folder, home.file("Documents/Zemlora Report"));
  auto first = ReportPdfFile::write(folder, " Land Report", "%PDF-one");
  ASSERT_TRUE(first.ok()) << first.error.toStdString();
  EXPECT_EQ(first.path, folder + "/ Land Report.pdf");
  EXPECT_EQ(readAll(first.path), "%PDF-one");
  EXPECT_EQ((QFile::permissions(first.path) & QFile::ReadOther), QFile::ReadOther);

  auto second = ReportPdfFile::write(folder, " Land Report", "%PDF-two");
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(readAll(first.path), "%PDF-two");
  // Nothing is left beside the file.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{" Land Report.pdf"});
}

TEST(ReportPdfFile, FailuresSayWhyAndKeepTheOldFile) {
  TempHome home;
  const QString folder = home.file("Reports");
  ASSERT_TRUE(ReportPdfFile::write(folder, "keep", "%PDF-old").ok());

  // A file where the folder should be.
  QFile blocker(home.file("NotAFolder"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  auto noFolder = ReportPdfFile::write(home.file("NotAFolder"), "x", "%PDF");
  EXPECT_FALSE(noFolder.ok());
  EXPECT_TRUE(noFolder.error.contains("is a file, not a folder")) << noFolder.error.toStdString();

  // This name breaks two rules, the slash and the "..", and the slash is the one reported.
  auto badName = ReportPdfFile::write(folder, "../keep", "%PDF-new");
  EXPECT_EQ(badName.error, "A file name cannot contain \"/\" or \"\\\".");

  auto noPdf = ReportPdfFile::write(folder, "keep", QByteArray());
  EXPECT_FALSE(noPdf.ok());

  // A folder that cannot be written: the old file stays whole.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // The old file itself is still writable here; it is the folder that refuses a new entry.
  auto readOnly = ReportPdfFile::write(folder, "keep", "%PDF-new");
  // Write permission comes back before the checks, so the temporary home can be emptied whatever
  // they find.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(readOnly.ok());
    EXPECT_TRUE(readOnly.error.startsWith("Cannot write beside")) << readOnly.error.toStdString();
    EXPECT_EQ(readAll(folder + "/keep.pdf"), "%PDF-old");
  }

  auto noDocuments = ReportPdfFile::write(ReportPdfFile::simpleReportFolder(QString()), "x", "%PDF");
  EXPECT_FALSE(noDocuments.ok());
}

}  // namespace
