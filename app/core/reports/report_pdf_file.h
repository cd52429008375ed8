#pragma once

#include <QByteArray>
#include <QString>

namespace zemlora::ReportPdfFile {

// The simple reports' folder: "Zemlora Report" under the documents folder.
QString simpleReportFolder(const QString& documents);

struct Written {
  QString path;   // the file, when written
  QString error;  // why not, otherwise
  bool ok() const { return error.isEmpty(); }
};

// Writes `pdf` as `folder`/`name`.pdf, creating the folder when missing. The file is replaced whole
// or not at all: a failed write leaves an older file of that name as it was.
Written write(const QString& folder, const QString& name, const QByteArray& pdf);

}  // namespace zemlora::ReportPdfFile
