/*
 * Mirrors the login flag of the preference store in memory and announces when it flips.
 * setSignedIn() only writes to the store; the store's change signal leads to reread(), which
 * updates the copy and emits changed().
 */
#include "core/account/account_state.h"

#include "platform/preference_store.h"

namespace zemlora {

AccountState::AccountState(platform::PreferenceStore& preferences, QObject* parent)
    : QObject(parent), _preferences(preferences) {
  // A flag that was never stored counts as signed out.
  _signedIn = _preferences.getBool(QString::fromUtf8(kLoggedInKey)).value_or(false);
  // An empty key: the whole store was cleared.
  connect(&_preferences, &platform::PreferenceStore::changed, this, [this](const QString& key) {
    if (key.isEmpty() || key == QLatin1String(kLoggedInKey)) reread();
  });
}

bool AccountState::setSignedIn(bool signedIn) {
  return _preferences.setBool(QString::fromUtf8(kLoggedInKey), signedIn);
}

void AccountState::reread() {
  const bool signedIn = _preferences.getBool(QString::fromUtf8(kLoggedInKey)).value_or(false);
  if (signedIn == _signedIn) return;
  // Updated before the signal, so a slot that calls isSignedIn() sees the new value.
  _signedIn = signedIn;
  emit changed();
}

}  // namespace zemlora
