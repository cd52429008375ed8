/*
 * Judges a typed base name and joins it to a folder. problem() stops at the first rule broken, so
 * a name with several faults reports just one; pdfPath() checks nothing itself and relies on
 * problem() having been asked before.
 */
#include "core/reports/report_file_name.h"

#include <QStringList>

namespace zemlora::ReportFileName {

namespace {

// Only the part before the first dot counts, in any case: "con.txt" gives "CON" and is reserved.
// "COM1" to "COM9" are too, but "COM0" and "COM10" are not.
bool isReservedOnWindows(const QString& name) {
  // Windows maps these to devices whatever extension follows.
  const QString stem = name.section(QLatin1Char('.'), 0, 0).trimmed().toUpper();
  static const QStringList devices = {QStringLiteral("CON"), QStringLiteral("PRN"), QStringLiteral("AUX"),
                                      QStringLiteral("NUL")};
  if (devices.contains(stem)) return true;
  if (stem.size() == 4 && (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))))
    return stem[3] >= QLatin1Char('1') && stem[3] <= QLatin1Char('9');
  return false;
}

}  // namespace

QString problem(const QString& name) {
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
    return QStringLiteral("A file name cannot contain \"/\" or \"\\\".");
  if (name.contains(QLatin1String("..")))
    return QStringLiteral("A file name cannot contain \"..\".");
  for (const QChar c : name)
    if (c.category() == QChar::Other_Control) return QStringLiteral("A file name cannot contain control characters.");
  if (isReservedOnWindows(name))
    return QStringLiteral("\"%1\" is a name Windows reserves; choose another.").arg(name);
  // back() needs a non-empty text, so the emptiness test must come first.
  if (!name.isEmpty() && (name.back() == QLatin1Char('.') || name.back().isSpace()))
    return QStringLiteral("A file name cannot end with a dot or a blank.");
  return {};
}

QString pdfPath(const QString& folder, const QString& name) {
  return folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
}

}  // namespace zemlora::ReportFileName
