#pragma once

#include <optional>
#include <stdexcept>

#include <QString>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {

// The credential store could not be reached or refused the operation.
class CredentialStoreError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The operating system's protected store of secrets for the current user: one secret text per name.
// Secrets never go anywhere else (no file, no log). Tests give the context their own.
class CredentialStore {
public:
  virtual ~CredentialStore() = default;
  // None when nothing is stored under the name; CredentialStoreError when the store cannot be read.
  virtual QCoro::Task<std::optional<QString>> read(QString name) = 0;
  virtual QCoro::Task<> write(QString name, QString secret) = 0;
  // Removing what is not there succeeds.
  virtual QCoro::Task<> remove(QString name) = 0;
};

}  // namespace zemlora::platform
