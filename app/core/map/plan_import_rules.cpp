/*
 * Holds the import's pure calculations: the accepted file types, the names of the files it writes,
 * the pixel size of a rendered PDF page and the pace of the simulated progress. The functions keep
 * no state, and the time is passed in, so equal arguments give equal results.
 */
#include "core/map/plan_import_rules.h"

#include <algorithm>
#include <cmath>

#include <QFileInfo>
#include <QStringList>

namespace zemlora::PlanImportRules {

double qualityFrom(std::optional<double> stored) {
  return stored && std::isfinite(*stored) && *stored > 0 ? *stored : kDefaultQuality;
}

QString fileTypeLabel() { return QStringLiteral("files"); }

QStringList fileTypeExtensions() {
  return {QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("jpeg"), QStringLiteral("pdf")};
}

QString extensionOf(const QString& path) {
  const QString name = QFileInfo(path).fileName();
  // Only the last dot counts: "site.v2.PDF" gives "PDF", and "plan." gives an empty text just as
  // "plan" does.
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot + 1);
}

bool isPdf(const QString& path) { return extensionOf(path).compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0; }

QString copyPath(const QString& documents, qint64 nowMs, const QString& extension) {
  QString path = documents + QStringLiteral("/map_") + QString::number(nowMs);
  if (!extension.isEmpty()) path += QLatin1Char('.') + extension;
  return path;
}

QString renderedPath(const QString& documents, qint64 nowMs) {
  return documents + QStringLiteral("/img_") + QString::number(nowMs) + QStringLiteral(".png");
}

namespace {

// Whole pixels of `points` × `factor`; a product a hair under a whole number (binary rounding) counts
// as that number.
int wholePixels(double points, double factor) { return std::max(1, int(std::floor(points * factor + 1e-6))); }

}  // namespace

std::optional<RenderSize> renderSize(const QSizeF& pagePoints, double quality, qint64 maxPixels, int maxSide) {
  const double w = pagePoints.width(), h = pagePoints.height();
  // NaN compares false with 0, so the isfinite tests are what keep it out of the arithmetic below.
  if (!std::isfinite(w) || !std::isfinite(h) || w <= 0 || h <= 0) return std::nullopt;
  if (!std::isfinite(quality) || quality <= 0 || maxPixels <= 0 || maxSide <= 0) return std::nullopt;
  // The tightest of three limits wins. A page of 10000 × 10000 points at quality 3 gets sqrt(1.2)
  // ≈ 1.095 from the default pixel budget, so 10954 × 10954 pixels.
  double factor = std::min({quality, std::sqrt(double(maxPixels) / (w * h)), maxSide / std::max(w, h)});
  const bool reduced = factor < quality;
  QSize pixels(wholePixels(w, factor), wholePixels(h, factor));
  // The cut to whole pixels never rounds up, but the +1e-6 above could tip a product just over.
  while (qint64(pixels.width()) * pixels.height() > maxPixels || std::max(pixels.width(), pixels.height()) > maxSide) {
    // Ends because both limits are at least 1 and the sides shrink towards 1 × 1.
    factor *= 0.999;
    pixels = QSize(wholePixels(w, factor), wholePixels(h, factor));
  }
  return RenderSize{pixels, factor, reduced};
}

QString reducedQualityNotice(double asked, const RenderSize& used) {
  return QStringLiteral("This PDF page is very large, so it was rendered at %1 × %2 pixels (quality %3 instead of %4) "
                        "to stay within memory.")
      .arg(used.pixels.width())
      .arg(used.pixels.height())
      .arg(used.factor, 0, 'f', 1)
      .arg(asked, 0, 'f', 1);
}

double progressSpeed(double quality) {
  if (quality <= 2) return 1.8;
  if (quality <= 3) return 1.4;
  if (quality <= 4) return 1.1;
  if (quality <= 5) return 0.9;
  return 0.7;
}

// Quality 2 gives 350 / 1.8 = 194.4, cut to 194 ms.
int progressPeriodMs(double quality) { return int(350.0 / progressSpeed(quality)); }

double nextProgress(double progress, double speed) {
  // At speed 1.4 a tick adds 0.028 below 0.14, 0.021 below 0.3 and 0.014 after that.
  double step = speed * 0.01;
  if (progress < 0.14)
    step = speed * 0.02;
  else if (progress < 0.3)
    step = speed * 0.015;
  return std::min(progress + step, kProgressCeiling);
}

}  // namespace zemlora::PlanImportRules
