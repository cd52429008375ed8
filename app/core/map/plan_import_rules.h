#pragma once

#include <array>
#include <optional>

#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace zemlora::PlanImportRules {

// The PDF quality levels of the start page, in order: the factor multiplies the page's size in points.
struct QualityLevel {
  const char* label;
  double factor;
};
inline constexpr std::array<QualityLevel, 6> kQualityLevels{{
    {"Very Low", 1.5}, {"Low", 2.0}, {"Medium", 3.0}, {"High", 4.0}, {"Ultra", 5.0}, {"Extreme", 6.0}}};
inline constexpr double kDefaultQuality = 3.0;
inline constexpr const char* kQualityPreference = "pdf_quality";

// The quality to use for a stored or passed value: the value when it is a finite factor above 0, else
// the default (a damaged preference must not make every PDF fail).
double qualityFrom(std::optional<double> stored);

// A rendered page never holds more pixels than this (about 480 MB), nor a side longer than the
// painter can address; a larger page is rendered at a lower factor and the user is told.
inline constexpr qint64 kMaxRenderedPixels = 120'000'000;
inline constexpr int kMaxRenderedSide = 32767;
// A picture larger than this is refused before it is decoded (about 1 GB in memory).
inline constexpr qint64 kMaxPicturePixels = 250'000'000;

// The file-type group of the file dialog: label "files", extensions jpg, png, jpeg, pdf.
QString fileTypeLabel();
QStringList fileTypeExtensions();

// The text after the last "." of the file's name (not of its folder), as written; empty without one.
QString extensionOf(const QString& path);
bool isPdf(const QString& path);  // the extension is "pdf" in any letter case

// Where an import taken at `nowMs` puts the copy ("map_<t>.<ext>", no dot without an extension) and
// a PDF's rendered first page ("img_<t>.png"), in `documents`.
QString copyPath(const QString& documents, qint64 nowMs, const QString& extension);
QString renderedPath(const QString& documents, qint64 nowMs);

// The pixels a page of `pagePoints` points is rendered at with `quality`: the page's size times the
// factor, cut to whole pixels, with the factor lowered to stay inside the budget.
struct RenderSize {
  QSize pixels;
  double factor = 0;  // the factor used
  bool reduced = false;  // lower than asked
};
std::optional<RenderSize> renderSize(const QSizeF& pagePoints, double quality,
                                     qint64 maxPixels = kMaxRenderedPixels, int maxSide = kMaxRenderedSide);
// What the user is told when the factor was lowered.
QString reducedQualityNotice(double asked, const RenderSize& used);

// The simulated progress while a plan is imported: the speed for a quality, the timer's period
// (350 ms ÷ speed, cut to whole milliseconds) and the value after one tick (at most 0.98).
double progressSpeed(double quality);
int progressPeriodMs(double quality);
double nextProgress(double progress, double speed);
inline constexpr double kProgressCeiling = 0.98;

}  // namespace zemlora::PlanImportRules
