/*
 * Saves a finished PDF under a checked name, in steps that each end the work with their own error
 * text. The name and the data are checked before the disk is touched, so a refused name creates no
 * folder.
 */
#include "core/reports/report_pdf_file.h"

#include "core/reports/report_file_name.h"
#include "platform/atomic_file.h"
#include "platform/user_folders.h"

namespace zemlora::ReportPdfFile {

QString simpleReportFolder(const QString& documents) {
  // Without this, an empty base would yield a folder at the root of the file system.
  if (documents.isEmpty()) return {};
  return documents + QStringLiteral("/Zemlora Report");
}

Written write(const QString& folder, const QString& name, const QByteArray& pdf) {
  if (const QString problem = ReportFileName::problem(name); !problem.isEmpty()) return {{}, problem};
  if (pdf.isEmpty()) return {{}, QStringLiteral("The page could not be turned into a PDF")};
  QString error;
  if (!platform::UserFolders::ensure(folder, &error)) return {{}, error};
  const QString path = ReportFileName::pdfPath(folder, name);
  // A report is the user's own document, readable like the others in the folder.
  if (!platform::writeFileAtomically(path, pdf, &error, 0644)) return {{}, error};
  return {path, {}};
}

}  // namespace zemlora::ReportPdfFile
