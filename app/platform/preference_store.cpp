#include "platform/preference_store.h"

#include <cmath>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/atomic_file.h"
#include "platform/parse_json_bounded.h"

namespace zemlora::platform {

using json = nlohmann::ordered_json;

namespace {
std::string utf8(const QString& s) { return s.toStdString(); }
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PreferenceStore::PreferenceStore(QString filePath, QObject* parent) : QObject(parent), _filePath(std::move(filePath)) {
  // Temporaries of a write that a crash cut short hold nothing the file does not.
  const QFileInfo info(_filePath);
  QDir folder = info.absoluteDir();
  for (const QString& stale : folder.entryList({info.fileName() + QStringLiteral(".tmp-*")}, QDir::Files))
    folder.remove(stale);

  QFile file(_filePath);
  if (!file.exists()) return;
  if (!file.open(QIODevice::ReadOnly)) {
    _lastError = QStringLiteral("Cannot read %1").arg(_filePath);
    return;
  }
  const QByteArray bytes = file.readAll();
  file.close();
  json parsed = parseJsonBounded(bytes);
  if (parsed.is_object()) {
    _values = std::move(parsed);
    return;
  }
  // Keep the unreadable file for the user; start afresh.
  const QString aside = _filePath + QStringLiteral(".broken-") +
                        QString::number(QDateTime::currentMSecsSinceEpoch());
  QFile::rename(_filePath, aside);
  _lastError = QStringLiteral("The settings file could not be read and was kept as %1").arg(aside);
}

QString PreferenceStore::defaultFilePath(const QString& company, const QString& product) {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  return QDir(base).filePath(company + QLatin1Char('/') + product + QStringLiteral("/preferences.json"));
}

const json* PreferenceStore::find(const QString& key) const {
  const auto it = _values.find(utf8(key));
  return it == _values.end() ? nullptr : &*it;
}

bool PreferenceStore::contains(const QString& key) const { return find(key) != nullptr; }

QStringList PreferenceStore::keys() const {
  QStringList result;
  for (const auto& item : _values.items()) result << fromUtf8(item.key());
  return result;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
  const json* v = find(key);
  if (!v || !v->is_string()) return std::nullopt;
  return fromUtf8(v->get<std::string>());
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
  const json* v = find(key);
  if (!v || !v->is_number_integer()) return std::nullopt;
  return v->get<qint64>();
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
  const json* v = find(key);
  if (!v || !v->is_number()) return std::nullopt;
  return v->get<double>();
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
  const json* v = find(key);
  if (!v || !v->is_boolean()) return std::nullopt;
  return v->get<bool>();
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
  const json* v = find(key);
  if (!v || !v->is_array()) return std::nullopt;
  QStringList result;
  result.reserve(static_cast<qsizetype>(v->size()));
  for (const json& item : *v) {
    if (!item.is_string()) return std::nullopt;
    result << fromUtf8(item.get<std::string>());
  }
  return result;
}

bool PreferenceStore::setString(const QString& key, const QString& value) { return set(key, utf8(value)); }
bool PreferenceStore::setInt(const QString& key, qint64 value) { return set(key, value); }
bool PreferenceStore::setDouble(const QString& key, double value) {
  // JSON has no non-finite numbers; such a value would not survive the file.
  if (!std::isfinite(value)) return false;
  return set(key, value);
}
bool PreferenceStore::setBool(const QString& key, bool value) { return set(key, value); }

bool PreferenceStore::setStringList(const QString& key, const QStringList& value) {
  json array = json::array();
  for (const QString& item : value) array.push_back(utf8(item));
  return set(key, std::move(array));
}

bool PreferenceStore::set(const QString& key, json value) {
  _values[utf8(key)] = std::move(value);
  const bool saved = save();
  emit changed(key);
  return saved;
}

bool PreferenceStore::remove(const QString& key) {
  if (_values.erase(utf8(key)) == 0) return true;
  const bool saved = save();
  emit changed(key);
  return saved;
}

bool PreferenceStore::clear() {
  _values = json::object();
  const bool saved = save();
  emit changed(QString());
  return saved;
}

bool PreferenceStore::save() {
  const std::string text = _values.dump(-1, ' ', false, json::error_handler_t::replace);
  QString error;
  if (writeFileAtomically(_filePath, QByteArray::fromStdString(text), &error)) return true;
  _lastError = error;
  qWarning("%s", qPrintable(error));
  return false;
}

}  // namespace zemlora::platform
