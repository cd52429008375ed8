/*
 * Moves the session token between two stores, where a copy in the preference file takes precedence
 * over the credential store on reading. Writing and removing therefore clear the preference copy
 * as well, or the next read would bring an old token back.
 */
#include "core/account/session_token_store.h"

#include "platform/credential_store.h"
#include "platform/preference_store.h"

namespace zemlora {

SessionTokenStore::SessionTokenStore(platform::CredentialStore& credentials, platform::PreferenceStore& preferences)
    : _credentials(credentials), _preferences(preferences) {}

QCoro::Task<std::optional<QString>> SessionTokenStore::read() {
  const QString name = QString::fromUtf8(kName);
  if (auto legacy = _preferences.getString(name)) {
    // Written to the credential store before it leaves the file, so a failure loses nothing.
    co_await _credentials.write(name, *legacy);
    _preferences.remove(name);
    co_return legacy;
  }
  co_return co_await _credentials.read(name);
}

QCoro::Task<std::optional<QString>> SessionTokenStore::usable() {
  auto token = co_await read();
  if (token && token->isEmpty()) token.reset();
  co_return token;
}

QCoro::Task<> SessionTokenStore::write(QString token) {
  // The preference copy goes only after this write has succeeded; if the write throws, an older
  // token there is still readable.
  co_await _credentials.write(QString::fromUtf8(kName), std::move(token));
  _preferences.remove(QString::fromUtf8(kName));
}

QCoro::Task<> SessionTokenStore::remove() {
  // Cleared first, so that even if the credential store fails below, the next read cannot copy
  // this token back into it.
  _preferences.remove(QString::fromUtf8(kName));
  co_await _credentials.remove(QString::fromUtf8(kName));
}

}  // namespace zemlora
