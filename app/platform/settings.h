#pragma once

#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

namespace zemlora::platform {

// The deployment's settings: one JSON file shipped beside the program (data/settings.json), with an
// optional per-user file whose keys override it (<config>/<company>/<product>/settings.json).
class Settings {
public:
  Settings() = default;
  // Reads the shipped file and then the override; unreadable files are reported and skipped.
  static Settings load(const QString& dataFolder, const QString& overrideFile);

  QString text(const char* key, const QString& fallback = {}) const;
  qint64 integer(const char* key, qint64 fallback) const;
  const nlohmann::json& values() const { return _values; }
  QString dataFolder() const { return _dataFolder; }

  // The address of a document in the configuration host's product folder. A host that is a
  // relative path is a folder under data/, read through the same client as a remote host.
  QUrl configDocumentUrl(const QString& fileName) const;
  int requestTimeoutMs() const { return static_cast<int>(integer("requestTimeoutMs", 20000)); }

  // For tests and tools.
  static Settings fromJson(nlohmann::json values, QString dataFolder);

private:
  nlohmann::json _values = nlohmann::json::object();
  QString _dataFolder;
};

}  // namespace zemlora::platform
