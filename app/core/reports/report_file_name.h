#pragma once

#include <QString>

namespace zemlora::ReportFileName {

// Why `name` (the PDF's base name as typed; ".pdf" is added) cannot be used, or an empty text when it
// can. Refused: path separators, "..", control characters, names Windows reserves for devices, and
// trailing dots or blanks. Other blanks are kept as typed.
QString problem(const QString& name);

// The file the PDF is written to: `folder`, "/", `name`, ".pdf".
QString pdfPath(const QString& folder, const QString& name);

}  // namespace zemlora::ReportFileName
