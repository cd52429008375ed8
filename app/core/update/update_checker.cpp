/*
 * Decides at start whether to ask for an update, from a fetched policy and a stored date. The days
 * are counted from the first run that did not find its own version named, and they determine the
 * delay and whether the prompt is forced. Finding the installed version named clears that date, so
 * a later update starts a new count.
 */
#include "core/update/update_checker.h"

#include "core/app/app_config.h"
#include "core/remote/remote_document.h"
#include "core/update/update_schedule.h"
#include "platform/preference_store.h"

namespace zemlora {

// An empty clock falls back to the system time; a given one lets the caller control the day count.
UpdateChecker::UpdateChecker(platform::PreferenceStore& preferences, platform::HttpClient& http,
                             const platform::Settings& settings, QString installedVersion, Clock clock)
    : _preferences(preferences),
      _http(http),
      _settings(settings),
      _installedVersion(std::move(installedVersion)),
      _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

QCoro::Task<std::optional<UpdateChecker::Prompt>> UpdateChecker::check() {
  try {
    // Awaited inside the try so that what checkOrThrow throws is caught here and not by the
    // caller.
    co_return co_await checkOrThrow();
  } catch (const std::exception&) {
    // Nothing is shown and nothing is reported: the next start checks again.
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<UpdateChecker::Prompt>> UpdateChecker::checkOrThrow() {
  RemoteDocument::Spec spec;
  spec.fileName = QString::fromUtf8(AppConfig::kFileName);
  spec.maxBytes = AppConfig::kMaxDocumentBytes;
  const RemoteDocument::Fetched fetched = co_await RemoteDocument::fetch(_http, _settings, std::move(spec));
  if (!fetched.ok()) co_return std::nullopt;
  const AppConfig::UpdatePolicy policy = AppConfig::UpdatePolicy::fromJson(fetched.document);

  // Versions are only compared for equality: a configuration naming an older one still asks.
  if (policy.latestVersion && *policy.latestVersion == _installedVersion) {
    clearStoredData();
    co_return std::nullopt;
  }

  const QString firstSeenKey = QString::fromUtf8(kFirstSeenKey);
  // The date is written only when absent; overwriting it on later runs would keep the count at its
  // start.
  if (!_preferences.contains(firstSeenKey)) {
    if (!_preferences.setString(firstSeenKey, UpdateSchedule::storedTime(_clock()))) co_return std::nullopt;
    if (policy.latestVersion) _preferences.setString(QString::fromUtf8(kIgnoredVersionKey), *policy.latestVersion);
    // A store that cannot keep the first sight would restart the count every run.
    if (!co_await _preferences.flush()) co_return std::nullopt;
    if (!policy.latestVersion) co_return std::nullopt;
  }
  if (!policy.updateUrl) co_return std::nullopt;

  // Read back even on the run that has just written it, so each run counts from the same stored
  // form.
  const std::optional<QString> storedText = _preferences.getString(firstSeenKey);
  const std::optional<QDateTime> firstSeen = storedText ? UpdateSchedule::readStoredTime(*storedText) : std::nullopt;
  if (!firstSeen) co_return std::nullopt;
  const qint64 days = UpdateSchedule::daysSince(*firstSeen, _clock());

  Prompt prompt;
  prompt.updateUrl = *policy.updateUrl;
  prompt.forced = UpdateSchedule::isForced(days, policy.forceUpdateAfterDays);
  prompt.messageEn = policy.messageEn;
  prompt.messageHi = policy.messageHi;
  prompt.delaySeconds = UpdateSchedule::delaySeconds(days, policy.slowdownStartDay);
  co_return prompt;
}

bool UpdateChecker::clearStoredData() {
  // Both removals run before the results are combined; joining the calls with && would skip the
  // second after a failed first.
  const bool first = _preferences.remove(QString::fromUtf8(kFirstSeenKey));
  const bool ignored = _preferences.remove(QString::fromUtf8(kIgnoredVersionKey));
  return first && ignored;
}

// Strict parsing and the host test refuse malformed or relative texts, and the scheme test keeps
// out others such as file or mailto. Blanks around the text are allowed.
std::optional<QUrl> UpdateChecker::openableUrl(const QString& text) {
  const QUrl url(text.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
  return url;
}

}  // namespace zemlora
