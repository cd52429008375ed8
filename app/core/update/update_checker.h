#pragma once

#include <functional>
#include <optional>

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// Compares the newest version named by the app configuration with the installed one. The longer a
// new version has been known, the later the dialog comes, and past a number of days it can no
// longer be dismissed. The view puts the dialog up; this decides whether and how.
class UpdateChecker {
public:
  static constexpr const char* kFirstSeenKey = "update_first_seen";
  static constexpr const char* kIgnoredVersionKey = "ignored_version";

  using Clock = std::function<QDateTime()>;  // local time

  // What the dialog shows, and how long to wait before putting it up.
  struct Prompt {
    QString updateUrl;
    bool forced = false;
    QString messageEn;
    QString messageHi;
    int delaySeconds = 0;
  };

  // `clock` empty: the system's local time.
  UpdateChecker(platform::PreferenceStore& preferences, platform::HttpClient& http, const platform::Settings& settings,
                QString installedVersion, Clock clock = {});

  // Fetches the app configuration again and keeps the first-sight entries. None when no dialog is
  // due; any failure ends the check that way, silently (entries written before it stay).
  QCoro::Task<std::optional<Prompt>> check();

  // Removes both entries; false when the store refused.
  bool clearStoredData();

  // "Update" opens only an http or https address with a host; none for anything else.
  static std::optional<QUrl> openableUrl(const QString& text);

private:
  QCoro::Task<std::optional<Prompt>> checkOrThrow();

  platform::PreferenceStore& _preferences;
  platform::HttpClient& _http;
  const platform::Settings& _settings;
  QString _installedVersion;
  Clock _clock;
};

}  // namespace zemlora
