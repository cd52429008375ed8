/*
 * Merges up to two JSON files into one object and answers typed lookups from it. load applies the
 * shipped file first and the override second, so the later one wins. A key that is absent or holds
 * another type gives the caller's fallback, and configDocumentUrl builds its address from such
 * lookups.
 */
#include "platform/settings.h"

#include <QDir>
#include <QFile>

#include "platform/parse_json_bounded.h"

namespace zemlora::platform {

using json = nlohmann::json;

namespace {

bool readInto(const QString& path, json& into) {
  QFile file(path);
  if (!file.exists()) return false;
  if (!file.open(QIODevice::ReadOnly)) {
    qWarning("Cannot read the settings file %s", qPrintable(path));
    return false;
  }
  const QByteArray bytes = file.readAll();
  json parsed = parseJsonBounded<json>(bytes);
  if (!parsed.is_object()) {
    qWarning("The settings file %s is not a JSON object; it is ignored.", qPrintable(path));
    return false;
  }
  // Merges nested objects key by key, and a null removes a key: {"a":1,"b":2} patched with
  // {"a":3,"b":null} leaves {"a":3}.
  into.merge_patch(parsed);
  return true;
}

}  // namespace

Settings Settings::load(const QString& dataFolder, const QString& overrideFile) {
  Settings settings;
  settings._dataFolder = dataFolder;
  readInto(QDir(dataFolder).filePath(QStringLiteral("settings.json")), settings._values);
  if (!overrideFile.isEmpty()) readInto(overrideFile, settings._values);
  return settings;
}

Settings Settings::fromJson(json values, QString dataFolder) {
  Settings settings;
  settings._values = values.is_object() ? std::move(values) : json::object();
  settings._dataFolder = std::move(dataFolder);
  return settings;
}

QString Settings::text(const char* key, const QString& fallback) const {
  const auto it = _values.find(key);
  return it != _values.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : fallback;
}

qint64 Settings::integer(const char* key, qint64 fallback) const {
  const auto it = _values.find(key);
  return it != _values.end() && it->is_number_integer() ? it->get<qint64>() : fallback;
}

QUrl Settings::configDocumentUrl(const QString& fileName) const {
  QString host = text("configHost", QStringLiteral("config"));
  QString folder = text("configFolder");
  // Adds a slash only where one is lacking, and an empty part adds nothing. With the data folder
  // /opt/data, the default host, no folder and the file a.json, the path becomes
  // /opt/data/config/a.json.
  auto joined = [](QString a, const QString& b) {
    if (b.isEmpty()) return a;
    if (!a.endsWith(QLatin1Char('/'))) a += QLatin1Char('/');
    return a + b;
  };
  const QUrl asUrl(host);
  if (asUrl.scheme() == QLatin1String("http") || asUrl.scheme() == QLatin1String("https"))
    return QUrl(joined(joined(host, folder), fileName));
  const QString base = QDir::isAbsolutePath(host) ? host : QDir(_dataFolder).filePath(host);
  return QUrl::fromLocalFile(QDir::cleanPath(joined(joined(base, folder), fileName)));
}

}  // namespace zemlora::platform
