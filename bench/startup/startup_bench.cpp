// Times program start → its window viewable (the host maps the window on the engine's first frame),
// for terrawick and for a bare Qt window, alternating runs, and prints medians and their ratio.
// Run under an X server: xvfb-run -a build/default/bench/startup/bench_startup [runs]
#include <algorithm>
#include <cstdio>
#include <vector>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "x11_probe.h"

namespace {

double timeToWindow(const zemlora::test::X11& x, const QString& program, const QTemporaryDir& home) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
  env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  env.remove("QT_QPA_PLATFORM");
  process.setProcessEnvironment(env);
  QElapsedTimer clock;
  clock.start();
  process.start(program, {});
  process.waitForStarted();
  Window window = 0;
  while (!window && clock.elapsed() < 30000 && process.state() == QProcess::Running) {
    window = x.find(QStringLiteral("Zemlora"));
    if (!window) QThread::usleep(500);
  }
  const double ms = clock.nsecsElapsed() / 1e6;
  if (window) x.requestClose(window);
  if (!process.waitForFinished(10000)) process.kill();
  process.waitForFinished();
  return window ? ms : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 15;
  zemlora::test::X11 x;
  if (!x.display()) {
    std::fprintf(stderr, "bench_startup needs an X server (run it under xvfb-run)\n");
    return 2;
  }
  QTemporaryDir home;
  std::vector<double> terrawick, bare;
  timeToWindow(x, TERRAWICK, home);  // warm the file cache for both
  timeToWindow(x, BARE_WINDOW, home);
  for (int i = 0; i < runs; ++i) {
    const double a = timeToWindow(x, TERRAWICK, home);
    const double b = timeToWindow(x, BARE_WINDOW, home);
    if (a < 0 || b < 0) {
      std::fprintf(stderr, "a window did not appear\n");
      return 1;
    }
    terrawick.push_back(a);
    bare.push_back(b);
  }
  const double t = median(terrawick), q = median(bare);
  std::printf("start-up to first frame, median of %d runs\n", runs);
  std::printf("  terrawick   %8.1f ms\n  bare Qt     %8.1f ms\n  ratio       %8.2f x (goal <= 2.00 x)\n", t, q, t / q);
  return 0;
}
