// Exporting one report page as a PDF, as "Save PDF" does (the simple report, then the advance report): draw the page off screen at three
// pixels per logical pixel, pack it into a one-page A4 PDF and write the file. Side by side, the same
// picture through QPdfWriter (which rounds the page box and may store the picture as JPEG: the road we
// do not take), written the same atomic way, and the steps of our road on their own. The summary
// prints medians and the ratio.
#include <map>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include "core/reports/report_pdf_file.h"
#include "core/reports/report_pdf_generator.h"
#include "platform/atomic_file.h"
#include "ui/reports/advance_report_export.h"
#include "ui/reports/advance_report_page_painter.h"
#include "ui/reports/report_page_painter.h"
#include "ui/reports/report_pdf_export.h"

using namespace zemlora;

namespace {

// A full page: every field filled, six calculation lines, Hindi headings with their emoji.
ReportA4Layout page() {
  // Chained arg calls fill the lowest remaining marker each time: i = 0 gives "Rectangle 1:
  // Length=20, Width=15", i = 5 gives "Rectangle 6: Length=25, Width=20".
  QStringList lines;
  for (int i = 0; i < 6; ++i) lines << QStringLiteral("Rectangle %1: Length=%2, Width=%3").arg(i + 1).arg(20 + i).arg(15 + i);
  return ReportA4Layout::fromForm({"Home plot", "Rampur", "Sita Devi", "12", "345/2", "Road", "River", "Ram Kumar", "Canal"},
                                  lines, "2418.00 sq.ft", "2418.00 sq.ft", Language::Hindi);
}

// Created on the first call and shared by the benchmarks that write files. It lives until the
// program exits, when the directory and the PDFs in it are removed.
QTemporaryDir& folder() {
  static QTemporaryDir dir;
  return dir;
}

// Times the whole road through one exportPage call per iteration. The layout is built before the
// loop, so filling the form is not part of the figure.
void OwnWriter_RenderPackWrite(benchmark::State& state) {
  const ReportA4Layout layout = page();
  qint64 size = 0;
  for (auto _ : state) {
    const auto written = ReportPdfExport::exportPage(layout, folder().path(), QStringLiteral("own"));
    if (!written.ok()) state.SkipWithError(written.error.toStdString().c_str());
    size = QFile(written.path).size();
  }
  // Size of the file left by the last iteration, reported beside the time so that a faster road
  // that writes a larger file shows up.
  state.counters["bytes"] = double(size);
}

// Renders the picture anew in every iteration, as the other road must, and builds the PDF in
// memory so that the file is written in one go at the end.
void QPdfWriter_RenderDrawWrite(benchmark::State& state) {
  const ReportA4Layout layout = page();
  const QString path = folder().filePath(QStringLiteral("qt.pdf"));
  qint64 size = 0;
  for (auto _ : state) {
    const QImage picture = ReportPagePainter::render(layout);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    // 288 dots per inch is four device units per PDF point (72 per inch). Layout and resolution
    // are set before the painter starts, because the viewport read below depends on both.
    writer.setResolution(288);
    QPainter painter(&writer);
    const QRect target = painter.viewport();
    // Largest size that fits the page without distortion, then centred: a 1000 × 1000 picture on a
    // 2000 × 3000 target becomes 2000 × 2000, drawn at (0, 500).
    const QSize fitted = picture.size().scaled(target.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((target.width() - fitted.width()) / 2, (target.height() - fitted.height()) / 2), fitted),
                      picture);
    // Ending the painter completes the document in the buffer. Without this the bytes written
    // below would be an unfinished PDF, since the painter's destructor runs only after the write.
    painter.end();
    // Written the same way as ours, so the ratio compares the PDF roads alone.
    platform::writeFileAtomically(path, buffer.data(), nullptr, 0644);
    // Read inside the timed loop here and in the own-writer benchmarks, so both sides bear the
    // same small cost.
    size = QFile(path).size();
  }
  state.counters["bytes"] = double(size);
}

// The advance report page as its "Save" makes it: two coloured plots with their measurements, a free
// text, five khata rows, drawn at four pixels per page pixel (a screen at 100 %).
struct AdvancePage {
  AdvanceReportInput input;
  // Starts on an empty plot list because the input is filled only in the constructor body, which
  // then replaces this state.
  AdvanceReportState state{{}, std::nullopt};
  AdvancePage() {
    // The plots share the edge from (40, 0) to (40, 30): a 40 × 30 rectangle (area 1200) and a
    // trapezium with parallel sides 30 and 40 and height 30 (area 1050).
    input.plots = {{{0, 0}, {40, 0}, {40, 30}, {0, 30}}, {{40, 0}, {70, 0}, {80, 30}, {40, 30}}};
    input.scaleFactor = 1.0;
    input.values = {{"mauja", "Rampur"}, {"thana", "Bihta"}, {"district", "Patna"}, {"north", "Road"}, {"mobile", "9876543210"}};
    for (int i = 0; i < 5; ++i) input.khataRows << AdvanceReportInput::KhataRow{QString::number(12 + i), "345/2", "10 decimal"};
    input.isHindi = true;
    // Must follow the plots and the scale, and come before the colours, measurements and text
    // below: assigning a new state discards whatever was set on the old one.
    state = AdvanceReportState(input.plots, input.scaleFactor);
    state.setPlotColor(0, 0xFFF44336);
    state.setPlotColor(1, 0xFF2196F3);
    state.generatePlotDetails(0);
    state.generatePlotDetails(1);
    state.applyText(std::nullopt, {"पूर्व द्वार", 20, 0xFF2196F3, true, -15});
  }
};
// Shared by both advance exports and their step benchmarks, so they all work on a picture of the
// same size.
constexpr double kAdvanceRatio = 4;

void Advance_OwnWriter_RenderPackWrite(benchmark::State& state) {
  const AdvancePage page;
  qint64 size = 0;
  for (auto _ : state) {
    const auto written =
        AdvanceReportExport::exportPage(page.input, page.state, folder().path(), QStringLiteral("advance"), kAdvanceRatio);
    if (!written.ok()) state.SkipWithError(written.error.toStdString().c_str());
    size = QFile(written.path).size();
  }
  state.counters["bytes"] = double(size);
}

// Counterpart of the advance export above. Unlike the simple page, this one has margins and the
// picture fills the area inside them.
void Advance_QPdfWriter_RenderDrawWrite(benchmark::State& state) {
  const AdvancePage page;
  const QString path = folder().filePath(QStringLiteral("advance_qt.pdf"));
  qint64 size = 0;
  for (auto _ : state) {
    const QImage picture = AdvanceReportPagePainter(page.input, page.state).render(kAdvanceRatio);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    // Margins are in points, QPageLayout's default unit: A4's 595 × 842 leaves 555 × 802, about
    // 2220 × 3208 device units at 288 dpi.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
    writer.setResolution(288);
    QPainter painter(&writer);
    // Stretches the picture to the whole viewport, with no aspect-ratio fit or centring.
    painter.drawImage(painter.viewport(), picture);
    painter.end();
    platform::writeFileAtomically(path, buffer.data(), nullptr, 0644);
    size = QFile(path).size();
  }
  state.counters["bytes"] = double(size);
}

// The painter is built once, so only drawing is timed. DoNotOptimize keeps the compiler from
// dropping a render whose result is otherwise unused.
void Advance_Step_Render(benchmark::State& state) {
  const AdvancePage page;
  const AdvanceReportPagePainter painter(page.input, page.state);
  for (auto _ : state) benchmark::DoNotOptimize(painter.render(kAdvanceRatio).constBits());
}

void Advance_Step_Pack(benchmark::State& state) {
  const AdvancePage page;
  // Rendered before the loop and kept alive through it: the generator is handed a raw pointer to
  // these pixels, with the row stride given separately from the width.
  const QImage picture = AdvanceReportPagePainter(page.input, page.state).render(kAdvanceRatio);
  for (auto _ : state)
    benchmark::DoNotOptimize(ReportPdfGenerator::generateFromImage(
        {picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), RgbPixels::Layout::Word32},
        {20, false}));
}

void Step_Render(benchmark::State& state) {
  // The blocks are laid out here, outside the timing, so the figure covers drawing alone.
  const ReportPagePainter painter(page().blocks(), Language::Hindi);
  for (auto _ : state) benchmark::DoNotOptimize(painter.render().constBits());
}

void Step_Pack(benchmark::State& state) {
  const QImage picture = ReportPagePainter::render(page());
  for (auto _ : state)
    benchmark::DoNotOptimize(ReportPdfGenerator::generateFromImage(
        {picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), RgbPixels::Layout::Word32}));
}

void Step_Write(benchmark::State& state) {
  const QImage picture = ReportPagePainter::render(page());
  const QByteArray pdf = ReportPdfGenerator::generateFromImage(
      {picture.constBits(), picture.width(), picture.height(), picture.bytesPerLine(), RgbPixels::Layout::Word32});
  // The same path is written each time, so after the first iteration this measures replacing an
  // existing file.
  for (auto _ : state) platform::writeFileAtomically(folder().filePath(QStringLiteral("write.pdf")), pdf, nullptr, 0644);
}

// The summary in main looks up the four export benchmarks by function name, so a rename must be
// made there too. The library computes a median only from repeated runs; without repetitions the
// summary would stay silent.
BENCHMARK(OwnWriter_RenderPackWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(QPdfWriter_RenderDrawWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Advance_OwnWriter_RenderPackWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Advance_QPdfWriter_RenderDrawWrite)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(Advance_Step_Render)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Advance_Step_Pack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Step_Render)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Step_Pack)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(Step_Write)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Keeps the medians for the summary.
class MedianReporter : public benchmark::ConsoleReporter {
public:
  // Called by the library as results come in. Single runs have an empty aggregate name and are
  // passed over. function_name leaves out suffixes such as the repetition count, so the key is the
  // bare function name; the time is in the benchmark's own unit, milliseconds here.
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median") medians[run.run_name.function_name] = run.GetAdjustedRealTime();
    // Still prints the usual console table, which this override would otherwise suppress.
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> medians;
};

}  // namespace

int main(int argc, char** argv) {
  // Has to precede QApplication, which picks its platform plugin on construction. A platform
  // already chosen in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Removes the flags it knows from argv; whatever is left is then reported as unrecognised and
  // ends the program with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Indexing the map yields 0 for a benchmark that did not run, for instance when filtered out on
  // the command line. The check below then skips the line and avoids dividing by zero.
  const double own = reporter.medians["OwnWriter_RenderPackWrite"];
  const double qt = reporter.medians["QPdfWriter_RenderDrawWrite"];
  // The ratio is peer time over own time: 20 ms against 50 ms prints 2.50x, and a value below 1
  // means the own writer was slower.
  if (own > 0 && qt > 0)
    std::printf("\nExport of one A4 page (median): own writer %.1f ms, QPdfWriter %.1f ms; own writer %.2fx faster\n",
                own, qt, qt / own);
  const double advanceOwn = reporter.medians["Advance_OwnWriter_RenderPackWrite"];
  const double advanceQt = reporter.medians["Advance_QPdfWriter_RenderDrawWrite"];
  if (advanceOwn > 0 && advanceQt > 0)
    std::printf("Export of the advance report page at ratio 4 (median): own writer %.1f ms, QPdfWriter %.1f ms; "
                "own writer %.2fx faster\n",
                advanceOwn, advanceQt, advanceQt / advanceOwn);
  benchmark::Shutdown();
  return 0;
}
