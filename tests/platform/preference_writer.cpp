// Writes a growing list to a preference store as fast as it can until it is killed, waiting for
// each change to be on disk and then printing the count it holds ("acknowledged"). It goes on from
// the list a killed run left, so every stored list is at least as long as the stored count.
#include <cstdio>

#include <QCoreApplication>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "platform/preference_store.h"

namespace {

QCoro::Task<> writeForever(zemlora::platform::PreferenceStore& store) {
  QStringList items = store.getStringList(QStringLiteral("list")).value_or(QStringList());
  for (auto i = items.size();; ++i) {
    items << QStringLiteral("entry %1 %2").arg(i).arg(QString(200, QLatin1Char('x')));
    store.setStringList(QStringLiteral("list"), items);
    store.setInt(QStringLiteral("count"), i + 1);
    if (!co_await store.flush()) {
      std::fprintf(stderr, "%s\n", qPrintable(store.lastError()));
      QCoreApplication::exit(1);
      co_return;
    }
    std::printf("%lld\n", static_cast<long long>(i + 1));
    std::fflush(stdout);
  }
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  zemlora::platform::PreferenceStore store(QString::fromLocal8Bit(argv[1]));
  writeForever(store);
  return app.exec();
}
