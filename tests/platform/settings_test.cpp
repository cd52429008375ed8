/*
 * Loads Settings from a shipped folder and a user file, or directly from JSON, and checks which
 * values win and how document addresses are built. The user file is laid over the shipped one, and
 * a user file that cannot be used leaves the shipped values in force.
 */
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/settings.h"
#include "temp_home.h"

using zemlora::platform::Settings;

namespace {
void write(const QString& path, const QByteArray& text) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}
}  // namespace

TEST(Settings, UserFileOverridesTheShippedOneKeyByKey) {
  zemlora::test::TempHome home;
  write(home.file("data/settings.json"), R"({"configHost": "config", "requestTimeoutMs": 20000, "website": "https://a"})");
  write(home.file("user/settings.json"), R"({"website": "https://b"})");
  const Settings settings = Settings::load(home.file("data"), home.file("user/settings.json"));
  EXPECT_EQ(settings.text("website"), "https://b");
  // The user file names only website, so the timeout must come through from the shipped file
  // rather than vanish with a wholesale replacement.
  EXPECT_EQ(settings.requestTimeoutMs(), 20000);
  EXPECT_EQ(settings.text("missing", "fallback"), "fallback");
}

TEST(Settings, BrokenFilesAreSkipped) {
  zemlora::test::TempHome home;
  write(home.file("data/settings.json"), R"({"website": "https://a"})");
  for (const QByteArray& broken :
       {QByteArray("not json"),
        // Merging a value nested this deep into the shipped settings would exhaust the stack.
        "{\"website\": \"https://b\", \"x\": " + QByteArray(100000, '[') + QByteArray(100000, ']') + "}"}) {
    // Opening for writing truncates, so each round replaces the previous broken file.
    write(home.file("user/settings.json"), broken);
    const Settings settings = Settings::load(home.file("data"), home.file("user/settings.json"));
    EXPECT_EQ(settings.text("website"), "https://a");
  }
}

TEST(Settings, ConfigDocumentsResolveAgainstALocalFolderOrAWebHost) {
  // A configHost without a scheme is a folder below the given base directory.
  const Settings local = Settings::fromJson({{"configHost", "config"}}, "/opt/zemlora/data");
  EXPECT_EQ(local.configDocumentUrl("desktop_appconfig.json"),
            QUrl::fromLocalFile("/opt/zemlora/data/config/desktop_appconfig.json"));

  // With a web host the address is host, configFolder and document name; the base directory /d
  // plays no part.
  const Settings web = Settings::fromJson({{"configHost", "https://cdn.example.org/"}, {"configFolder", "zemlora"}}, "/d");
  EXPECT_EQ(web.configDocumentUrl("units.json").toString(), "https://cdn.example.org/zemlora/units.json");
}
