/*
 * Supplies the wording, file name and picture resolution for saving or sharing the report's PDF,
 * keeping no state between calls.
 */
#include "core/reports/advance_report_file.h"

#include <algorithm>

#include "core/reports/report_file_name.h"

namespace zemlora::AdvanceReportFile {

// The blank test comes first, so ReportFileName::problem only ever sees a trimmed, non-empty name.
QString nameProblem(const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty()) return QStringLiteral("Please enter file name");
  return ReportFileName::problem(name);
}

QString chosenName(const QString& typed, bool share, qint64 nowMs) {
  const QString name = typed.trimmed();
  if (!name.isEmpty()) return name;
  return share ? QStringLiteral("report") : QStringLiteral("land_report_%1").arg(nowMs);
}

// A ratio of 1 gives 4 and 1.25 gives 5; below 0.75 the result stays 3, above 1.5 it stays 6.
double pixelRatio(double devicePixelRatio) { return std::clamp(4 * devicePixelRatio, 3.0, 6.0); }

QString savedMessage(const QString& name) { return QStringLiteral("Saved as ") + name + QStringLiteral(".pdf"); }

QString sharedMessage() { return QStringLiteral("PDF saved in Downloads. Copy and paste in Anywhere."); }

}  // namespace zemlora::AdvanceReportFile
