#pragma once

#include <optional>

#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace zemlora::platform {

// The program's one store of small settings: typed values (text, whole number, real, flag, list of
// texts) under text keys, kept in one JSON file that is rewritten atomically on every change and
// readable by the user alone. A value read with the wrong type reads as absent.
class PreferenceStore : public QObject {
  Q_OBJECT
public:
  // Opens the store kept in `filePath`. A file that cannot be parsed is moved aside (kept, not
  // deleted) and the store starts empty.
  explicit PreferenceStore(QString filePath, QObject* parent = nullptr);

  // <per-user data folder>/<company>/<product>/preferences.json
  static QString defaultFilePath(const QString& company, const QString& product);

  QString filePath() const { return _filePath; }
  bool contains(const QString& key) const;
  QStringList keys() const;

  std::optional<QString> getString(const QString& key) const;
  std::optional<qint64> getInt(const QString& key) const;
  std::optional<double> getDouble(const QString& key) const;  // whole numbers read as reals too
  std::optional<bool> getBool(const QString& key) const;
  std::optional<QStringList> getStringList(const QString& key) const;

  // Each write changes memory and the file; false when the file could not be written (memory
  // keeps the new value for this run).
  bool setString(const QString& key, const QString& value);
  bool setInt(const QString& key, qint64 value);
  bool setDouble(const QString& key, double value);
  bool setBool(const QString& key, bool value);
  bool setStringList(const QString& key, const QStringList& value);
  bool remove(const QString& key);
  bool clear();

  QString lastError() const { return _lastError; }

signals:
  void changed(const QString& key);  // empty key: cleared

private:
  bool set(const QString& key, nlohmann::ordered_json value);
  bool save();
  const nlohmann::ordered_json* find(const QString& key) const;

  QString _filePath;
  nlohmann::ordered_json _values = nlohmann::ordered_json::object();
  QString _lastError;
};

}  // namespace zemlora::platform
