#pragma once

#include <QHash>

#include "platform/credential_store.h"

namespace zemlora::test {

// A credential store in memory; `available` false makes every operation fail as a machine without
// a keyring does.
class MemoryCredentialStore : public platform::CredentialStore {
public:
  bool available = true;
  QHash<QString, QString> secrets;

  QCoro::Task<std::optional<QString>> read(QString name) override {
    check();
    if (!secrets.contains(name)) co_return std::nullopt;
    co_return secrets.value(name);
  }
  QCoro::Task<> write(QString name, QString secret) override {
    check();
    secrets.insert(name, secret);
    co_return;
  }
  QCoro::Task<> remove(QString name) override {
    check();
    secrets.remove(name);
    co_return;
  }

private:
  void check() const {
    if (!available) throw platform::CredentialStoreError("The system's credential store (keyring) is not available");
  }
};

}  // namespace zemlora::test
