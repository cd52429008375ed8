/*
 * Checks an identifier made from the clock on first request, written to the preference store and
 * read back from then on. The stored text wins over the clock, which is why most tests pass a
 * fixed time and change it between requests. Each test works on a store file in its own temporary
 * home, so nothing carries over between them.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>

#include "core/device/device_id.h"
#include "platform/preference_store.h"
#include "temp_home.h"

namespace zemlora {
namespace {

// Runs the asynchronous request to its end. An empty clock makes it use the real time.
QString get(platform::PreferenceStore& prefs, DeviceId::Clock clock = {}) {
  return test::runTask(DeviceId::get(prefs, std::move(clock)));
}

TEST(DeviceId, FirstRequestMakesAndStoresTheIdentifierFromTheClock) {
  test::TempHome home;
  platform::PreferenceStore prefs(home.file("prefs.json"));
  // Taken before the request and compared with a reading after it, which brackets the time inside
  // the identifier without fixing it.
  const qint64 before = QDateTime::currentMSecsSinceEpoch();
  const QString id = get(prefs);
  const QRegularExpressionMatch match = QRegularExpression("^zemlora_unknown_(\\d{13})$").match(id);
  ASSERT_TRUE(match.hasMatch()) << id.toStdString();
  EXPECT_GE(match.captured(1).toLongLong(), before);
  EXPECT_LE(match.captured(1).toLongLong(), QDateTime::currentMSecsSinceEpoch());
  EXPECT_EQ(prefs.getString(DeviceId::kStoreKey), id);
  EXPECT_EQ(DeviceId::make(1766031786123), "zemlora_unknown_1766031786123");
}

TEST(DeviceId, StaysTheSameAcrossRequestsAndStarts) {
  test::TempHome home;
  QString first;
  {
    // The inner block destroys the first store, so the second one has to get the identifier from
    // the file, as after a restart.
    platform::PreferenceStore prefs(home.file("prefs.json"));
    first = get(prefs, [] { return qint64(1766031786123); });
    // A later clock shows whether a new identifier was made: it would end in the second time.
    EXPECT_EQ(get(prefs, [] { return qint64(1766031799999); }), first);
  }
  platform::PreferenceStore reopened(home.file("prefs.json"));
  EXPECT_EQ(get(reopened, [] { return qint64(1766031799999); }), first);
}

TEST(DeviceId, AnEmptyStoredTextIsReplacedAndAClearedStoreMakesANewOne) {
  test::TempHome home;
  platform::PreferenceStore prefs(home.file("prefs.json"));
  // An empty text counts as no identifier; returning it would leave the device without one.
  prefs.setString(DeviceId::kStoreKey, "");
  EXPECT_EQ(get(prefs, [] { return qint64(1000000000000); }), "zemlora_unknown_1000000000000");
  prefs.clear();  // a sign-out
  EXPECT_EQ(get(prefs, [] { return qint64(1000000000001); }), "zemlora_unknown_1000000000001");
}

TEST(DeviceId, AStoreThatCannotKeepItFails) {
  test::TempHome home;
  // Starts from normal disk access and replaces writing alone, so the failure comes from saving.
  platform::PreferenceStore::FileAccess files = platform::PreferenceStore::FileAccess::disk();
  files.write = [](const QString&, const QByteArray&, QString* error) {
    *error = QStringLiteral("No space left on device");
    return false;
  };
  platform::PreferenceStore broken(home.file("prefs.json"), files);
  // An identifier that could not be saved is reported as an error, since the next start would make
  // a different one.
  EXPECT_THROW(get(broken), DeviceIdError);
}

}  // namespace
}  // namespace zemlora
