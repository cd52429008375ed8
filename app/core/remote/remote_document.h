#pragma once

#include <functional>
#include <optional>

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

namespace zemlora::platform {
class HttpClient;
class PreferenceStore;
class Settings;
}  // namespace zemlora::platform

namespace zemlora {

// One JSON document of the configuration host, the same road for each of them: fetch → parse →
// check → cache with its version → the shipped copy when nothing else serves.
//
// Everything from outside is bounded: the body by bytes (the transfer is aborted past the limit),
// the transfer by the client's deadline, and the value by its nesting depth. A document that
// breaks a bound is a bad document like one that is not JSON, and a bad document is never cached.
// The cached value and its version are written in one step, the value first, so the cache never
// claims a version whose value it does not hold.
class RemoteDocument {
public:
  using Json = nlohmann::ordered_json;
  static constexpr qint64 kMaxDocumentBytes = 4 * 1024 * 1024;

  enum class VersionType { Text, Integer };

  struct Spec {
    QString fileName;            // in the configuration host's product folder
    QString dataKey;             // preference key of the cached value; empty: not cached
    QString versionKey;          // preference key of its version
    VersionType versionType = VersionType::Text;
    Json versionWhenNoneStored;  // what an absent stored version compares as (null: nothing matches)
    QString bundledFile;         // the shipped copy, relative to the data folder; empty: none
    qint64 maxBytes = kMaxDocumentBytes;
  };

  // One answer of the host, read and parsed.
  struct Fetched {
    enum class Outcome { Document, NoAnswer, Status, TooLarge, NotJson };
    Outcome outcome = Outcome::NoAnswer;
    int status = 0;
    QString error;  // why there is no document
    Json document;  // set for Outcome::Document
    bool ok() const { return outcome == Outcome::Document; }
  };

  // What a document that passed its checks puts in the cache.
  struct Update {
    Json version;
    Json data;
  };
  // Checks a fetched document; none rejects it (it is then not cached).
  using Check = std::function<std::optional<Update>(const Json& document)>;

  enum class Refresh {
    Failed,     // no document, or a bad one: the cache is untouched
    Rejected,   // a document that failed its checks: the cache is untouched
    Unchanged,  // the host has the cached version
    Stored,     // the new version is cached
    NotStored,  // a new version that passed its checks, but the store refused it
  };

  RemoteDocument(platform::PreferenceStore& preferences, platform::HttpClient& http, const platform::Settings& settings,
                 Spec spec);

  const Spec& spec() const { return _spec; }

  QCoro::Task<Fetched> fetch() const;
  // For a document that is not cached.
  static QCoro::Task<Fetched> fetch(platform::HttpClient& http, const platform::Settings& settings, Spec spec);
  // Fetches, checks, and caches the document when its version differs from the cached one (or
  // always, with `storeSameVersion`, to mend a cache that cannot be read).
  QCoro::Task<Refresh> refresh(Check check, bool storeSameVersion = false) const;

  // The cached value, or none when nothing is cached or it cannot be read.
  std::optional<Json> cached() const;
  std::optional<Json> storedVersion() const;
  // The shipped copy, or none when there is none or it cannot be read.
  std::optional<Json> bundled() const;
  // Writes the value and its version together; false when the store refused either.
  bool store(const Update& update) const;

  // JSON from outside: none for text that is not JSON, nests too deep, or is longer than `maxBytes`.
  static std::optional<Json> parse(const QByteArray& utf8, qint64 maxBytes = kMaxDocumentBytes);

private:
  platform::PreferenceStore& _preferences;
  platform::HttpClient& _http;
  const platform::Settings& _settings;
  Spec _spec;
};

}  // namespace zemlora
