// A 12,000 × 16,000 scanned plan in the map measurer, painted the way the canvas paints it: through
// PlanPyramid::paint into a window-sized image (1920 × 1080, offscreen).
//  - Open: from the saved JPEG to the first painted frame, through PlanImport::reopen (decoding and
//    the pyramid on worker threads, as in the program). Goal: under 3 s.
//  - PanZoom: one frame of a synthetic pan at fixed zooms, from the whole plan on screen to about 12
//    screen pixels per plan pixel, painted at rest (smooth) and while moving (second argument 1).
//    Goal: p95 under 16 ms at every zoom.
//  - Peak RSS (VmHWM, reset after the plan file is made) while opening and panning. Goal: under 1.5 GB.
//  - ImportA0Pdf: an A0 sheet imported at "Extreme" through PlanImport::run with the real QtPdf
//    renderer: the page is capped at 120 megapixels, written as PNG and turned into a pyramid (the
//    import's own 450 ms of bar animation included), with its peak RSS; then the saved layer reopened
//    from that PNG (reopen_s).
// The plan file is generated once per run in a temporary folder (not timed, not counted in the peak).
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include "core/map/plan_import.h"
#include "core/map/plan_pyramid.h"
#include "pdf_render/qt_pdf_renderer.h"
#include "terrawick/plugins/file_selector.h"

namespace {

using zemlora::PlanImport;
using zemlora::PlanImportResult;
using zemlora::PlanPyramid;

constexpr QSize kPlanSize(12000, 16000);
constexpr QSize kWindow(1920, 1080);

// Resident-set high-water mark of this process, in MB (0 where /proc has none).
double peakRssMb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
  return 0;
}

void resetPeakRss() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// A scan-like plan: paper tone with grain, a survey grid, plot outlines and text.
QString makePlan(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("plan.jpg"));
  QImage image(kPlanSize, QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int grain = int((x * 7919u + y * 104729u) % 23u);
      row[x] = qRgb(235 - grain, 228 - grain, 210 - grain);
    }
  }
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(120, 120, 140), 3));
    for (int x = 0; x < kPlanSize.width(); x += 400) painter.drawLine(x, 0, x, kPlanSize.height());
    for (int y = 0; y < kPlanSize.height(); y += 400) painter.drawLine(0, y, kPlanSize.width(), y);
    painter.setPen(QPen(QColor(30, 30, 30), 6));
    QFont font = painter.font();
    font.setPixelSize(60);
    painter.setFont(font);
    for (int i = 0; i < 300; ++i) {
      const int x = (i * 3571) % (kPlanSize.width() - 900), y = (i * 6203) % (kPlanSize.height() - 900);
      painter.drawPolygon(QPolygon({{x, y}, {x + 700 + i % 150, y + 40}, {x + 650, y + 800}, {x + 30, y + 720}}));
      painter.drawText(x + 200, y + 400, QStringLiteral("Plot %1").arg(i + 1));
    }
  }
  QImageWriter writer(path, "jpeg");
  writer.setQuality(85);
  writer.write(image);
  return path;
}

struct Fixture {
  QTemporaryDir dir;
  QString path;
  std::shared_ptr<const PlanPyramid> plan;
  double openSeconds = 0;
  double openPeakMb = 0;
};

Fixture& fixture() {
  static Fixture f;
  if (f.path.isEmpty()) f.path = makePlan(f.dir);
  return f;
}

// Scale that shows the whole plan in the window, centred.
QTransform fitTransform(double zoom, QPointF pan) {
  const double fit = std::min(double(kWindow.width()) / kPlanSize.width(), double(kWindow.height()) / kPlanSize.height());
  const double scale = fit * zoom;
  const QPointF centre(kWindow.width() / 2.0, kWindow.height() / 2.0);
  return QTransform::fromTranslate(-kPlanSize.width() / 2.0 - pan.x(), -kPlanSize.height() / 2.0 - pan.y()) *
         QTransform::fromScale(scale, scale) * QTransform::fromTranslate(centre.x(), centre.y());
}

void paintFrame(QImage& frame, const PlanPyramid& plan, const QTransform& planToWindow,
                PlanPyramid::Quality quality = PlanPyramid::Quality::AtRest) {
  QPainter painter(&frame);
  painter.fillRect(frame.rect(), QColor(240, 240, 240));
  plan.paint(painter, planToWindow, QRectF(frame.rect()), quality);
}

void Open(benchmark::State& state) {
  Fixture& f = fixture();
  PlanImport import(PlanImport::Services{});
  QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    f.plan.reset();
    resetPeakRss();
    QElapsedTimer clock;
    clock.start();
    const PlanImportResult result = QCoro::waitFor(import.reopen(f.path, f.path, 3));
    if (!result.imported()) {
      state.SkipWithError(qPrintable(result.message));
      return;
    }
    f.plan = result.plan;
    paintFrame(frame, *f.plan, fitTransform(1, {}));
    f.openSeconds = clock.nsecsElapsed() / 1e9;
    f.openPeakMb = peakRssMb();
  }
  state.counters["open_to_frame_s"] = f.openSeconds;
  state.counters["peak_rss_mb"] = f.openPeakMb;
  state.counters["levels"] = f.plan ? f.plan->levelCount() : 0;
}
BENCHMARK(Open)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Zoom 1 shows the whole plan (0.07 screen pixels per plan pixel); about 12 at the last one.
const std::vector<double> kZooms{1, 2, 4, 8, 16, 32, 64, 180};

void PanZoom(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.plan) {
    QImageReader reader(f.path);
    reader.setAllocationLimit(0);
    f.plan = PlanPyramid::build(reader.read());
  }
  const double zoom = kZooms[state.range(0)];
  const auto quality = state.range(1) ? PlanPyramid::Quality::Moving : PlanPyramid::Quality::AtRest;
  QImage frame(kWindow, QImage::Format_ARGB32_Premultiplied);
  resetPeakRss();
  std::vector<double> ms;
  int step = 0;
  for (auto _ : state) {
    // A slow diagonal sweep with a wobble, as a hand pans.
    const double t = step++ * 0.013;
    const QPointF pan(std::sin(t) * kPlanSize.width() * 0.45, std::cos(t * 0.7) * kPlanSize.height() * 0.45);
    QElapsedTimer clock;
    clock.start();
    paintFrame(frame, *f.plan, fitTransform(zoom, pan), quality);
    ms.push_back(clock.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["zoom_px_per_plan_px"] = fitTransform(zoom, {}).m11();
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
  state.counters["max_ms"] = ms.back();
  state.counters["peak_rss_mb"] = peakRssMb();
}
BENCHMARK(PanZoom)
    ->ArgsProduct({benchmark::CreateDenseRange(0, int(kZooms.size()) - 1, 1), {0, 1}})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);

// The file dialog's answer, without a dialog.
class ChosenFile final : public terrawick::plugins::FileSelector {
public:
  explicit ChosenFile(QString path) : _path(std::move(path)) {}
  QCoro::Task<std::optional<QString>> openFile(QList<terrawick::plugins::FileTypeGroup>) override {
    co_return std::optional<QString>(_path);
  }

private:
  QString _path;
};

// An A0 survey sheet (2384 × 3370 points) of vector lines and text.
QString makeA0Pdf(const QTemporaryDir& dir) {
  const QString path = dir.filePath(QStringLiteral("sheet.pdf"));
  QPdfWriter writer(path);
  writer.setResolution(72);
  writer.setPageSize(QPageSize(QPageSize::A0));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  QPainter painter(&writer);
  painter.setPen(QPen(Qt::black, 0.5));
  for (int x = 0; x < 2384; x += 40) painter.drawLine(x, 0, x, 3370);
  for (int y = 0; y < 3370; y += 40) painter.drawLine(0, y, 2384, y);
  for (int i = 0; i < 200; ++i) painter.drawText((i * 397) % 2300, (i * 911) % 3300 + 20, QStringLiteral("Plot %1").arg(i));
  return path;
}

void ImportA0Pdf(benchmark::State& state) {
  QTemporaryDir dir;
  ChosenFile files(makeA0Pdf(dir));
  terrawick::plugins::QtPdfRenderer pdf;
  double seconds = 0, peakMb = 0, reopenSeconds = 0;
  QSize pixels;
  bool told = false;
  for (auto _ : state) {
    PlanImport import({&files, &pdf, dir.path(), nullptr});
    resetPeakRss();
    QElapsedTimer clock;
    clock.start();
    const PlanImportResult result = QCoro::waitFor(import.run(6.0));
    seconds = clock.nsecsElapsed() / 1e9;
    peakMb = peakRssMb();
    if (!result.imported()) {
      state.SkipWithError(qPrintable(result.message));
      return;
    }
    pixels = result.plan->size();
    told = !result.message.isEmpty();
    clock.restart();
    const PlanImportResult reopened = QCoro::waitFor(import.reopen(result.originalFilePath, result.cachedImagePath, 6.0));
    reopenSeconds = clock.nsecsElapsed() / 1e9;
    if (!reopened.imported()) state.SkipWithError(qPrintable(reopened.message));
  }
  state.counters["import_s"] = seconds;
  state.counters["megapixels"] = pixels.width() * double(pixels.height()) / 1e6;
  state.counters["user_told"] = told;
  state.counters["peak_rss_mb"] = peakMb;
  state.counters["reopen_s"] = reopenSeconds;
}
BENCHMARK(ImportA0Pdf)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
