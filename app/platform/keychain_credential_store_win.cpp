// The credential store on Windows: the Credential Manager through the Win32 credential API
// (QtKeychain has no Windows build here). Secrets are generic credentials of the current user,
// named "<service>/<name>", kept only on this computer.
#include "platform/keychain_credential_store.h"

#include <windows.h>

#include <wincred.h>

namespace zemlora::platform {

namespace {

// Reading, writing and removing all build the name here, so they meet the same entry: service "a"
// and name "b" give "a/b".
std::wstring targetName(const QString& service, const QString& name) {
  return (service + QLatin1Char('/') + name).toStdWString();
}

// The caller passes the code, because it has to be fetched right after the failed call, before
// other work can change it.
[[noreturn]] void fail(const char* what, DWORD error) {
  throw CredentialStoreError(
      QStringLiteral("%1: %2 failed (Windows error %3)").arg(KeychainCredentialStore::kUnavailable, what).arg(error)
          .toStdString());
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : _service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString name) {
  PCREDENTIALW credential = nullptr;
  if (!CredReadW(targetName(_service, name).c_str(), CRED_TYPE_GENERIC, 0, &credential)) {
    const DWORD error = GetLastError();
    if (error == ERROR_NOT_FOUND) co_return std::nullopt;
    fail("reading a secret", error);
  }
  // The blob is counted bytes without a terminator, so its size must be given. The text is copied
  // out before the buffer is wiped.
  const QString secret = QString::fromUtf8(reinterpret_cast<const char*>(credential->CredentialBlob),
                                           static_cast<qsizetype>(credential->CredentialBlobSize));
  // The wipe has to come before CredFree, after which the memory no longer belongs to this code.
  SecureZeroMemory(credential->CredentialBlob, credential->CredentialBlobSize);
  CredFree(credential);
  co_return secret;
}

QCoro::Task<> KeychainCredentialStore::write(QString name, QString secret) {
  QByteArray blob = secret.toUtf8();
  // The credential structure holds only pointers, so the target name, user name and blob stay in
  // local variables until CredWriteW has returned.
  std::wstring target = targetName(_service, name);
  std::wstring user = name.toStdWString();
  CREDENTIALW credential{};
  credential.Type = CRED_TYPE_GENERIC;
  credential.TargetName = target.data();
  credential.UserName = user.data();
  // The size is in bytes of UTF-8, not characters: "é" counts as 2.
  credential.CredentialBlobSize = static_cast<DWORD>(blob.size());
  credential.CredentialBlob = reinterpret_cast<LPBYTE>(blob.data());
  credential.Persist = CRED_PERSIST_LOCAL_MACHINE;
  const bool written = CredWriteW(&credential, 0) != FALSE;
  // Fetched before the wipe, which runs whether or not the write succeeded; the exception comes
  // only after both.
  const DWORD error = GetLastError();
  SecureZeroMemory(blob.data(), static_cast<size_t>(blob.size()));
  if (!written) fail("writing a secret", error);
  co_return;
}

QCoro::Task<> KeychainCredentialStore::remove(QString name) {
  if (!CredDeleteW(targetName(_service, name).c_str(), CRED_TYPE_GENERIC, 0)) {
    // An entry that does not exist is already removed, so only other errors are raised.
    const DWORD error = GetLastError();
    if (error != ERROR_NOT_FOUND) fail("removing a secret", error);
  }
  co_return;
}

}  // namespace zemlora::platform
