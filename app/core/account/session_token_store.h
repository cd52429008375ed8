#pragma once

#include <optional>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class CredentialStore;
class PreferenceStore;
}  // namespace zemlora::platform

namespace zemlora {

// The session token, kept only in the operating system's credential store under "token". A token
// that an older build left in the preference file is moved over on the first read, and removed
// from the file.
class SessionTokenStore {
public:
  static constexpr const char* kName = "token";

  SessionTokenStore(platform::CredentialStore& credentials, platform::PreferenceStore& preferences);

  // None when no token is stored; CredentialStoreError when the store cannot be reached.
  QCoro::Task<std::optional<QString>> read();
  // A token that bearer calls can use: stored and not empty; otherwise none.
  QCoro::Task<std::optional<QString>> usable();
  QCoro::Task<> write(QString token);
  QCoro::Task<> remove();

private:
  platform::CredentialStore& _credentials;
  platform::PreferenceStore& _preferences;
};

}  // namespace zemlora
