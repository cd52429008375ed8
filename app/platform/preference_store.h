#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <variant>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

class QThreadPool;

namespace zemlora::platform {

// The program's one store of small settings: typed values (text, whole number, real, flag, list of
// texts) under text keys, kept in one JSON file readable by the user alone. A value read with the
// wrong type reads as absent.
//
// Writes go behind: a change is in memory (and announced) at once; the file follows on a writer
// thread, which serialises a snapshot of the values and replaces the file atomically (synced). The
// snapshot shares the values' memory, so taking it costs the UI thread next to nothing however long
// the history grows. Changes made before the event loop next runs are written together, and
// changes made while a write is under way are gathered into the next one. `flush()` waits until
// the file holds every change made before it; pending changes are written when the application
// quits and when the store goes.
//
// A file that exists but cannot be read is never replaced: the store starts empty and saves
// nothing this run (`isSaving()` false, `lastError()` says why), so the user's file is still there
// once it can be read again. A file that cannot be parsed is moved aside (kept) and the store
// starts empty.
class PreferenceStore : public QObject {
  Q_OBJECT
public:
  struct ReadResult {
    enum Status { Missing, Read, Unreadable };
    Status status = Missing;
    QByteArray bytes;
    QString error;  // why an existing file could not be read
  };
  // How the store reaches its file; tests put failing reads and writes here. `write` replaces the
  // file atomically with owner-only permissions and runs on the writer thread.
  struct FileAccess {
    std::function<ReadResult(const QString& path)> read;
    std::function<bool(const QString& path, const QByteArray& data, QString* error)> write;
    static FileAccess disk();
  };

  explicit PreferenceStore(QString filePath, QObject* parent = nullptr);
  PreferenceStore(QString filePath, FileAccess files, QObject* parent = nullptr);
  ~PreferenceStore() override;  // writes what is still pending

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

  // Each change takes effect in memory at once; the file follows (see `flush`). False only when
  // the value cannot be stored at all (a real that is not finite).
  bool setString(const QString& key, const QString& value);
  bool setInt(const QString& key, qint64 value);
  bool setDouble(const QString& key, double value);
  bool setBool(const QString& key, bool value);
  bool setStringList(const QString& key, const QStringList& value);
  // Puts `value` at the front of the list of texts under `key` (a key that holds no such list
  // starts one). Unlike reading, changing and setting the list, it does not copy a long list
  // unless a write under way still holds it.
  bool prependToStringList(const QString& key, const QString& value);
  bool remove(const QString& key);
  bool clear();

  // Completes once the file holds every change made before the call: true when it does, false when
  // writing failed or the store saves nothing this run (`lastError()` says why).
  QCoro::Task<bool> flush();
  // Writes pending changes now, waiting on this thread; for the way out of the program.
  bool flushNow();

  // False when this run's changes are kept in memory only (the file could not be read).
  bool isSaving() const { return _saving; }
  QString lastError() const { return _lastError; }

signals:
  void changed(const QString& key);  // empty key: cleared
  // A write ended; `ok` false when it failed (`lastError()` says why).
  void written(bool ok);

private:
  using Raw = std::shared_ptr<const nlohmann::ordered_json>;  // a value of another form, kept as read
  using Value = std::variant<QString, qint64, double, bool, QStringList, Raw>;
  struct Entry {
    QString key;
    Value value;
  };
  using Values = QList<Entry>;  // in file order; a new key goes last
  struct Outcome {
    quint64 version = 0;
    bool ok = false;
    QString error;
  };
  struct Writer;

  void load();
  void set(const QString& key, Value value);
  void changedAt(const QString& key);
  void scheduleWrite();
  void startWrite();
  void finishWrite();
  const Value* find(const QString& key) const;
  static QByteArray serialise(const Values& values);
  static Values fromJson(nlohmann::ordered_json&& document);

  QString _filePath;
  FileAccess _files;
  Values _values;
  QString _lastError;
  bool _saving = true;
  quint64 _version = 0;         // counts the changes
  quint64 _writtenVersion = 0;  // the file holds every change up to here
  quint64 _failedVersion = 0;   // the last write that failed held the changes up to here
  bool _writeScheduled = false;
  bool _writing = false;
  std::unique_ptr<Writer> _writer;
};

}  // namespace zemlora::platform
