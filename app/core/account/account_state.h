#pragma once

#include <QObject>

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// Whether someone is signed in: the one place that reads and writes the login flag, so screens
// follow `changed()` instead of reading the preference themselves. Signing out clears the whole
// preference store, which ends the session here too.
class AccountState : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kLoggedInKey = "isLoggedIn";

  explicit AccountState(platform::PreferenceStore& preferences, QObject* parent = nullptr);

  bool isSignedIn() const { return _signedIn; }
  // Records a completed sign-in or sign-out; false when the store refused the value.
  bool setSignedIn(bool signedIn);

signals:
  void changed();

private:
  void reread();

  platform::PreferenceStore& _preferences;
  bool _signedIn = false;
};

}  // namespace zemlora
