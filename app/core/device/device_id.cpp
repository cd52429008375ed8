#include "core/device/device_id.h"

#include <QDateTime>

#include "platform/preference_store.h"

namespace zemlora {

QCoro::Task<QString> DeviceId::get(platform::PreferenceStore& preferences, Clock clock) {
  const QString key = QString::fromUtf8(kStoreKey);
  if (const std::optional<QString> stored = preferences.getString(key); stored && !stored->isEmpty()) co_return *stored;
  const qint64 now = clock ? clock() : QDateTime::currentMSecsSinceEpoch();
  const QString id = make(now);
  // The store takes the value into memory at once, so a request right after this one gets it too.
  const bool kept = preferences.setString(key, id) && co_await preferences.flush();
  if (!kept) throw DeviceIdError("The device identifier could not be stored: " + preferences.lastError().toStdString());
  co_return id;
}

QString DeviceId::make(qint64 msecsSinceEpoch) {
  return QStringLiteral("zemlora_unknown_") + QString::number(msecsSinceEpoch);
}

}  // namespace zemlora
