// Writes a growing list to a preference store as fast as it can until it is killed. It goes on
// from the list a killed run left, so every stored list is at least as long as the stored count.
#include <QCoreApplication>
#include <QStringList>

#include "platform/preference_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  zemlora::platform::PreferenceStore store(QString::fromLocal8Bit(argv[1]));
  QStringList items = store.getStringList(QStringLiteral("list")).value_or(QStringList());
  for (auto i = items.size();; ++i) {
    items << QStringLiteral("entry %1 %2").arg(i).arg(QString(200, QLatin1Char('x')));
    store.setStringList(QStringLiteral("list"), items);
    store.setInt(QStringLiteral("count"), i + 1);
  }
}
