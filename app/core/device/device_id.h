#pragma once

#include <functional>
#include <stdexcept>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The store refused to keep a new identifier.
class DeviceIdError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// One identifier per installation, sent with the logins. Made once and kept until the preference
// store is cleared (a sign-out); the next request then makes a new one.
class DeviceId {
public:
  static constexpr const char* kStoreKey = "zemlora_device_id";

  using Clock = std::function<qint64()>;  // milliseconds since 1970-01-01 00:00 UTC

  // The stored identifier, or a new one stored first. An empty stored text counts as none. Fails
  // with DeviceIdError when the store cannot keep a new one. `clock` empty: the system clock.
  static QCoro::Task<QString> get(platform::PreferenceStore& preferences, Clock clock = {});

  // "zemlora_unknown_<milliseconds>"
  static QString make(qint64 msecsSinceEpoch);
};

}  // namespace zemlora
