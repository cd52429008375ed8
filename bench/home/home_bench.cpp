// One resize step of the home screen: the window changes width, the layout (side bar or drawer,
// grid columns, card sizes) is recomputed and the screen is painted again. Goal: under 16 ms.
// And what one change of the promo slide costs.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include "core/app/app_context.h"
#include "ui/home/home_screen.h"
#include "ui/home/promo_slider.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace {

void HomeScreenResizeStep(benchmark::State& state) {
  QTemporaryDir home;
  zemlora::AppContext context(zemlora::AppContext::Services{
      zemlora::platform::Settings::load(ZEMLORA_DATA_SOURCE, {}), {}, {}, home.filePath("prefs.json"), nullptr});
  QWidget window;
  auto* navigator = new zemlora::Navigator(&window);
  (new QVBoxLayout(&window))->addWidget(navigator);
  zemlora::OverlayHost overlays(&window);
  navigator->push(new zemlora::HomeScreen(zemlora::Shell{context, *navigator, overlays}));
  window.resize(1280, 720);
  window.show();
  QApplication::processEvents();

  // Widths that cross every threshold: drawer/side bar, 3/4/5 columns, card size steps.
  const int widths[] = {1280, 1101, 1100, 1001, 950, 800, 701, 600, 1920};
  QImage frame(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  size_t i = 0;
  for (auto _ : state) {
    window.resize(widths[i++ % std::size(widths)], 720);
    QApplication::sendPostedEvents();
    window.render(&frame);
  }
}
BENCHMARK(HomeScreenResizeStep)->Unit(benchmark::kMillisecond);

// One change of the promo slide as an idle home screen makes it every six seconds: the page
// animation runs to its end with every frame painted. The CPU column is what an idle home screen
// spends per change (the goal: under 1 % of a core, so under 60 ms per change).
void PromoSlideChange(benchmark::State& state) {
  QTemporaryDir home;
  zemlora::AppContext context(zemlora::AppContext::Services{
      zemlora::platform::Settings::load(ZEMLORA_DATA_SOURCE, {}), {}, {}, home.filePath("prefs.json"), nullptr});
  QWidget window;
  auto* navigator = new zemlora::Navigator(&window);
  (new QVBoxLayout(&window))->addWidget(navigator);
  zemlora::OverlayHost overlays(&window);
  navigator->push(new zemlora::HomeScreen(zemlora::Shell{context, *navigator, overlays}));
  window.resize(1280, 720);
  window.show();
  auto* slider = window.findChild<zemlora::HomePromoSlider*>();
  QElapsedTimer loading;
  loading.start();
  while ((!slider->isLoaded() || loading.elapsed() < 1500) && loading.elapsed() < 10000) QApplication::processEvents();
  if (slider->slideCount() < 2) state.SkipWithError("the shipped slides did not load");
  slider->setAutoScrollInterval(3600 * 1000);  // only the changes made here

  for (auto _ : state) {
    slider->showSlide((slider->currentIndex() + 1) % std::max(1, slider->slideCount()));
    QEventLoop running;
    QTimer::singleShot(650, &running, &QEventLoop::quit);  // the animation takes 450 ms
    running.exec();
  }
}
BENCHMARK(PromoSlideChange)->Iterations(8)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
