/*
 * Runs each store operation as one QtKeychain job: make it, start it, wait for its finished
 * signal, then read its error. The job lives in the coroutine's frame until the result has been
 * taken. A missing entry is an ordinary outcome for reading and removing, and other errors become
 * exceptions.
 */
#include "platform/keychain_credential_store.h"

#include <memory>

#include <qcoro/qcorosignal.h>
#include <qt6keychain/keychain.h>

namespace zemlora::platform {

namespace {

template <typename Job>
std::unique_ptr<Job> makeJob(const QString& service, const QString& name) {
  auto job = std::make_unique<Job>(service);
  // The unique_ptr owns the job. With auto-delete on, the job would also delete itself after
  // finishing, while its error and text are still to be read.
  job->setAutoDelete(false);
  job->setInsecureFallback(false);
  job->setKey(name);
  return job;
}

// The job is held by reference, so the caller must keep it alive until this task is done.
QCoro::Task<> run(QKeychain::Job& job) {
  job.start();
  co_await qCoro(&job, &QKeychain::Job::finished);
}

[[noreturn]] void fail(const QKeychain::Job& job) {
  throw CredentialStoreError(std::string(KeychainCredentialStore::kUnavailable) + ": " +
                             job.errorString().toStdString());
}

}  // namespace

KeychainCredentialStore::KeychainCredentialStore(QString service) : _service(std::move(service)) {}

QCoro::Task<std::optional<QString>> KeychainCredentialStore::read(QString name) {
  auto job = makeJob<QKeychain::ReadPasswordJob>(_service, name);
  co_await run(*job);
  if (job->error() == QKeychain::EntryNotFound) co_return std::nullopt;
  if (job->error() != QKeychain::NoError) fail(*job);
  co_return job->textData();
}

QCoro::Task<> KeychainCredentialStore::write(QString name, QString secret) {
  auto job = makeJob<QKeychain::WritePasswordJob>(_service, name);
  job->setTextData(secret);
  co_await run(*job);
  if (job->error() != QKeychain::NoError) fail(*job);
}

QCoro::Task<> KeychainCredentialStore::remove(QString name) {
  auto job = makeJob<QKeychain::DeletePasswordJob>(_service, name);
  co_await run(*job);
  // An entry that was not there leaves the state the caller asked for, so it counts as success.
  if (job->error() != QKeychain::NoError && job->error() != QKeychain::EntryNotFound) fail(*job);
}

}  // namespace zemlora::platform
