#pragma once

#include "platform/credential_store.h"

namespace zemlora::platform {

// The credential store through QtKeychain (the Secret Service on Linux, the Credential Manager on
// Windows). Its plain-file fallback stays off: without a working store, every operation fails with
// CredentialStoreError rather than putting a secret in clear.
class KeychainCredentialStore : public CredentialStore {
public:
  // `service` groups this program's secrets in the store.
  explicit KeychainCredentialStore(QString service);

  QCoro::Task<std::optional<QString>> read(QString name) override;
  QCoro::Task<> write(QString name, QString secret) override;
  QCoro::Task<> remove(QString name) override;

  static constexpr const char* kUnavailable = "The system's credential store (keyring) is not available";

private:
  QString _service;
};

}  // namespace zemlora::platform
