// Helper for the crash tests: opens a box and either writes in a loop, printing each write it
// has seen acknowledged, or just holds the box open, until it is killed.
#include "quarn/box.h"

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

using namespace zemlora::quarn;

namespace {

void say(const QByteArray& line) {
  const QByteArray out = line + "\n";
  // One write(2) per line, so a kill never leaves half an acknowledgement behind.
  [[maybe_unused]] auto n = ::write(1, out.constData(), static_cast<std::size_t>(out.size()));
}

QCoro::Task<void> run(QuarnImpl& quarn, QString mode, std::int64_t start) {
  auto box = co_await quarn.openBox("crash");
  say("ready");
  if (mode == "hold") co_return;
  for (std::int64_t i = start;; i += 3) {
    const auto value = [](std::int64_t n) {
      return Value(ValueMap{{"i", n}, {"pad", QString(static_cast<int>(n % 50), 'p')}});
    };
    // A mix of single puts, batches and writes issued together in one turn.
    auto a = box->put(i % 200, value(i));
    auto b = box->putAll({{(i + 1) % 200, value(i + 1)}, {(i + 2) % 200, value(i + 2)}});
    co_await std::move(a);
    co_await std::move(b);
    say(QByteArray::number(i) + " " + QByteArray::number(i + 1) + " " + QByteArray::number(i + 2));
    if (i % 97 == 0) co_await box->deleteKey(1000);  // absent: a no-op
  }
}

}  // namespace

int main(int argc, char** argv) {
#ifdef _WIN32
  _setmode(1, _O_BINARY);  // "\n" stays one byte, as the test reads lines
#endif
  QCoreApplication app(argc, argv);
  if (argc < 4) return 2;
  QuarnImpl quarn;
  quarn.init(QString::fromLocal8Bit(argv[1]));
  const QString mode = QString::fromLatin1(argv[2]);
  const std::int64_t start = QByteArray(argv[3]).toLongLong();
  QTimer::singleShot(0, [&] {
    [](QuarnImpl& q, QString m, std::int64_t s) -> QCoro::Task<void> {
      try {
        co_await run(q, m, s);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        QCoreApplication::exit(1);
      }
    }(quarn, mode, start);
  });
  return app.exec();
}
