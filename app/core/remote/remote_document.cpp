/*
 * Fetches a JSON document from the configuration host and keeps it in the preference store under a
 * version, with a shipped file as a further source. refresh() drives the update: fetch(), then the
 * caller's check, which decides what to cache, then the version comparison, then store(). cached()
 * and bundled() read the two local copies independently; choosing between them is the caller's
 * part.
 */
#include "core/remote/remote_document.h"

#include <QDir>
#include <QFile>

#include "platform/http_client.h"
#include "platform/parse_json_bounded.h"
#include "platform/preference_store.h"
#include "platform/settings.h"

namespace zemlora {

RemoteDocument::RemoteDocument(platform::PreferenceStore& preferences, platform::HttpClient& http,
                               const platform::Settings& settings, Spec spec)
    : _preferences(preferences), _http(http), _settings(settings), _spec(std::move(spec)) {}

// The size is checked before parsing, and a discarded parse result becomes none, so callers have
// one failure to test for.
std::optional<RemoteDocument::Json> RemoteDocument::parse(const QByteArray& utf8, qint64 maxBytes) {
  if (utf8.size() > maxBytes) return std::nullopt;
  Json document = platform::parseJsonBounded<Json>(utf8);
  if (document.is_discarded()) return std::nullopt;
  return document;
}

QCoro::Task<RemoteDocument::Fetched> RemoteDocument::fetch() const { return fetch(_http, _settings, _spec); }

// The spec is copied into the coroutine, but http is a reference and must outlive the request.
QCoro::Task<RemoteDocument::Fetched> RemoteDocument::fetch(platform::HttpClient& http, const platform::Settings& settings,
                                                           Spec spec) {
  Fetched fetched;
  platform::HttpRequest request;
  request.url = settings.configDocumentUrl(spec.fileName);
  request.maxBodyBytes = spec.maxBytes;
  platform::HttpResponse response;
  try {
    response = co_await http.send(std::move(request));
  } catch (const platform::NetworkError& error) {
    // An oversized answer is kept apart from the other network errors, which all count as no
    // answer.
    fetched.outcome = error.kind() == platform::NetworkError::Kind::TooLarge ? Fetched::Outcome::TooLarge
                                                                              : Fetched::Outcome::NoAnswer;
    fetched.error = QString::fromStdString(error.what());
    co_return fetched;
  }
  fetched.status = response.status;
  if (response.status != 200) {
    fetched.outcome = Fetched::Outcome::Status;
    fetched.error = QStringLiteral("The host answered %1.").arg(response.status);
    co_return fetched;
  }
  // The text in the answer's charset, as UTF-8 for the parser; the limit holds for it too.
  std::optional<Json> document = parse(response.text().toUtf8(), spec.maxBytes * 2);
  // The doubled limit above leaves room for growth on conversion: a character that takes one byte
  // in Latin-1 can take two in UTF-8.
  if (!document) {
    fetched.outcome = Fetched::Outcome::NotJson;
    fetched.error = QStringLiteral("The answer is not a JSON document the program can read.");
    co_return fetched;
  }
  fetched.outcome = Fetched::Outcome::Document;
  fetched.document = std::move(*document);
  co_return fetched;
}

// Uses this object again after the network wait, so the owner must keep it alive until the task
// ends.
QCoro::Task<RemoteDocument::Refresh> RemoteDocument::refresh(Check check, bool storeSameVersion) const {
  Fetched fetched = co_await fetch();
  if (!fetched.ok()) co_return Refresh::Failed;
  std::optional<Update> update;
  try {
    update = check(fetched.document);
  } catch (const std::exception&) {
    update.reset();
  }
  if (!update) co_return Refresh::Rejected;
  // With nothing stored, versionWhenNoneStored is compared instead: at -1, a document of version 0
  // still counts as new.
  const Json stored = storedVersion().value_or(_spec.versionWhenNoneStored);
  // Equality is tested, not order: with 5 stored, a document of version 3 replaces it.
  // storeSameVersion skips the test, so an unreadable cache can be rewritten under an unchanged
  // version.
  if (!storeSameVersion && !stored.is_null() && stored == update->version) co_return Refresh::Unchanged;
  co_return store(*update) ? Refresh::Stored : Refresh::NotStored;
}

std::optional<RemoteDocument::Json> RemoteDocument::cached() const {
  if (_spec.dataKey.isEmpty()) return std::nullopt;
  const std::optional<QString> text = _preferences.getString(_spec.dataKey);
  if (!text) return std::nullopt;
  return parse(text->toUtf8(), _spec.maxBytes * 2);
}

std::optional<RemoteDocument::Json> RemoteDocument::storedVersion() const {
  if (_spec.versionKey.isEmpty()) return std::nullopt;
  if (_spec.versionType == VersionType::Integer) {
    const std::optional<qint64> version = _preferences.getInt(_spec.versionKey);
    return version ? std::optional<Json>(*version) : std::nullopt;
  }
  const std::optional<QString> version = _preferences.getString(_spec.versionKey);
  return version ? std::optional<Json>(version->toStdString()) : std::nullopt;
}

std::optional<RemoteDocument::Json> RemoteDocument::bundled() const {
  if (_spec.bundledFile.isEmpty() || _settings.dataFolder().isEmpty()) return std::nullopt;
  QFile file(QDir(_settings.dataFolder()).filePath(_spec.bundledFile));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  // Reading one byte past the limit lets parse() notice an oversized file: with a limit of 1000,
  // 1001 bytes arrive and are refused, instead of a cut-off text being parsed.
  return parse(file.read(_spec.maxBytes + 1), _spec.maxBytes);
}

bool RemoteDocument::store(const Update& update) const {
  // Without both keys the value and its version could not be read back together, so nothing is
  // written.
  if (_spec.dataKey.isEmpty() || _spec.versionKey.isEmpty()) return false;
  const bool integer = _spec.versionType == VersionType::Integer;
  // storedVersion() reads by the spec's type, so a version of another type is refused before
  // anything is written.
  if (integer ? !update.version.is_number_integer() : !update.version.is_string()) return false;
  QString data;
  try {
    data = QString::fromStdString(update.data.dump());
  } catch (const nlohmann::json::exception&) {
    return false;  // text that is not UTF-8
  }
  // Both writes in one turn of the event loop, the value first: a store that writes behind keeps
  // them in one file write, and one that writes at once never holds a version without its value.
  if (!_preferences.setString(_spec.dataKey, data)) return false;
  return integer ? _preferences.setInt(_spec.versionKey, update.version.get<qint64>())
                 : _preferences.setString(_spec.versionKey, QString::fromStdString(update.version.get<std::string>()));
}

}  // namespace zemlora
