#include <QDirIterator>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/keychain_credential_store.h"
#include "temp_home.h"

namespace zemlora::platform {
namespace {

// Runs under a private session bus with an unlocked test keyring (see with_keyring.sh).
TEST(KeychainCredentialStore, KeepsReplacesAndRemovesASecret) {
  KeychainCredentialStore store(QStringLiteral("Zemlora tests"));
  const QString name = QStringLiteral("token");
  test::runTask(store.remove(name));  // removing what is not there succeeds
  EXPECT_EQ(test::runTask(store.read(name)), std::nullopt);

  test::runTask(store.write(name, QStringLiteral("first ✓ token")));
  EXPECT_EQ(test::runTask(store.read(name)), QStringLiteral("first ✓ token"));
  test::runTask(store.write(name, QString()));  // an empty token is a stored value, not an absent one
  EXPECT_EQ(test::runTask(store.read(name)), QString());

  KeychainCredentialStore other(QStringLiteral("Another program"));
  EXPECT_EQ(test::runTask(other.read(name)), std::nullopt);

  test::runTask(store.remove(name));
  EXPECT_EQ(test::runTask(store.read(name)), std::nullopt);
}

// Run with no reachable session bus: every operation fails and nothing falls back to a file.
TEST(KeychainCredentialStoreUnavailable, FailsClearlyWithoutAStore) {
  test::TempHome home;
  KeychainCredentialStore store(QStringLiteral("Zemlora tests"));
  for (int step = 0; step < 3; ++step) {
    try {
      if (step == 0) test::runTask(store.write(QStringLiteral("token"), QStringLiteral("secret")));
      if (step == 1) (void)test::runTask(store.read(QStringLiteral("token")));
      if (step == 2) test::runTask(store.remove(QStringLiteral("token")));
      ADD_FAILURE() << "step " << step << " succeeded without a store";
    } catch (const CredentialStoreError& error) {
      EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(KeychainCredentialStore::kUnavailable)) << error.what();
    }
  }
  // No plain-text copy anywhere in the home folder.
  QDirIterator files(home.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (files.hasNext()) {
    QFile file(files.next());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().contains("secret")) << file.fileName().toStdString();
  }
}

}  // namespace
}  // namespace zemlora::platform
