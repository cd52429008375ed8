#pragma once

#include <QString>

namespace zemlora::AdvanceReportFile {

// The advance report's PDF: A4 with 20 points of margin, the page picture stretched over the rest.
constexpr double kMargin = 20;

// What the save/share dialog says about a typed name, or an empty text when it will do: the name is
// trimmed; an empty one is asked for again; one the file system could misread is refused.
QString nameProblem(const QString& typed);

// The file's base name: the typed name trimmed, or for an empty one "land_report_<ms since 1970>"
// (saving) or "report" (sharing).
QString chosenName(const QString& typed, bool share, qint64 nowMs);

// The picture's device pixels per page pixel: four per device pixel of the screen, 3 to 6.
double pixelRatio(double devicePixelRatio);

QString savedMessage(const QString& name);
QString sharedMessage();

}  // namespace zemlora::AdvanceReportFile
