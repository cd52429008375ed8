/*
 * Keeps an ordered list of entries that is changed on the store's own thread and written to disk
 * from a one-thread pool. A setter edits the list and ends in changedAt, which raises the version
 * and schedules a zero-delay timer; startWrite then hands a shared snapshot to the pool. The
 * worker leaves its Outcome under the mutex and queues finishWrite, which moves the version
 * counters on and starts another round if changes came meanwhile. flush and flushNow compare those
 * counters to tell whether the file has caught up.
 */
#include "platform/preference_store.h"
#include "platform/user_folders.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include "platform/atomic_file.h"
#include "platform/parse_json_bounded.h"

namespace zemlora::platform {

using json = nlohmann::ordered_json;

namespace {

std::string utf8(const QString& s) { return s.toStdString(); }
QString fromUtf8(const std::string& s) { return QString::fromStdString(s); }

PreferenceStore::ReadResult readFile(const QString& path) {
  PreferenceStore::ReadResult result;
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Only a file that does not exist keeps the default status Missing, after which the store
    // starts empty and may write. With another error, such as EACCES, the file may well be there,
    // and reporting it as missing would let the next write replace it.
    if (errno != ENOENT) {
      result.status = PreferenceStore::ReadResult::Unreadable;
      result.error = QString::fromLocal8Bit(std::strerror(errno));
    }
    return result;
  }
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      // A signal came before any data was read, so trying again loses nothing.
      if (errno == EINTR) continue;
      result.status = PreferenceStore::ReadResult::Unreadable;
      result.error = QString::fromLocal8Bit(std::strerror(errno));
      ::close(fd);
      return result;
    }
    result.bytes.append(buffer, n);
  }
  ::close(fd);
  result.status = PreferenceStore::ReadResult::Read;
  return result;
}

void appendJson(std::string& out, const json& value) {
  // Bad UTF-8 is written as the replacement character; by default dump would throw, and usually on
  // the writer thread. The indent of -1 keeps the output on one line.
  out += value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// One thread, so writes never overlap and land in the order they were taken.
struct PreferenceStore::Writer {
  QThreadPool pool;
  // Guards `outcome` alone; the version counters and flags are used on the store's thread only and
  // need no lock.
  std::mutex mutex;
  std::optional<Outcome> outcome;  // the finished write the UI thread has not taken yet

  Writer() { pool.setMaxThreadCount(1); }
};

PreferenceStore::FileAccess PreferenceStore::FileAccess::disk() {
  return {readFile, [](const QString& path, const QByteArray& data, QString* error) {
            return writeFileAtomically(path, data, error);
          }};
}

PreferenceStore::PreferenceStore(QString filePath, QObject* parent)
    : PreferenceStore(std::move(filePath), FileAccess::disk(), parent) {}

PreferenceStore::PreferenceStore(QString filePath, FileAccess files, QObject* parent)
    : QObject(parent), _filePath(std::move(filePath)), _files(std::move(files)), _writer(std::make_unique<Writer>()) {
  load();
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, [this] { flushNow(); });
}

PreferenceStore::~PreferenceStore() {
  // Whoever still waits for a write is going too; only the file matters now.
  blockSignals(true);
  // Waits for the pool first, so a worker still using this object has ended before the members are
  // destroyed.
  flushNow();
}

void PreferenceStore::load() {
  // Temporaries of a write that a crash cut short hold nothing the file does not.
  const QFileInfo info(_filePath);
  QDir folder = info.absoluteDir();
  for (const QString& stale : folder.entryList({info.fileName() + QStringLiteral(".tmp-*")}, QDir::Files))
    folder.remove(stale);

  const ReadResult read = _files.read(_filePath);
  if (read.status == ReadResult::Missing) return;
  if (read.status == ReadResult::Unreadable) {
    // Writing now would put an empty file in place of the user's history and settings.
    _saving = false;
    _lastError = QStringLiteral("The preferences file %1 cannot be read (%2); it is left as it is, and changes "
                                "are not saved until the program is started with the file readable.")
                     .arg(QDir::toNativeSeparators(_filePath), read.error);
    qWarning("%s", qPrintable(_lastError));
    return;
  }
  json parsed = parseJsonBounded(read.bytes);
  // Text that is empty, malformed or nested too deep comes back discarded, so it fails this test
  // just as a top-level array does.
  if (parsed.is_object()) {
    _values = fromJson(std::move(parsed));
    return;
  }
  // Keep the damaged file for the user; start afresh.
  const QString aside = _filePath + QStringLiteral(".broken-") + QString::number(QDateTime::currentMSecsSinceEpoch());
  if (QFile::rename(_filePath, aside)) {
    _lastError = QStringLiteral("The settings file could not be read and was kept as %1").arg(aside);
  } else {
    // The damaged file still has its old name, and the next write would replace it.
    _saving = false;
    _lastError = QStringLiteral("The settings file %1 could not be read nor kept aside; it is left as it is, and "
                                "changes are not saved this time.")
                     .arg(QDir::toNativeSeparators(_filePath));
  }
  qWarning("%s", qPrintable(_lastError));
}

PreferenceStore::Values PreferenceStore::fromJson(json&& document) {
  Values values;
  values.reserve(static_cast<qsizetype>(document.size()));
  for (auto& [key, value] : document.items()) {
    Entry entry{fromUtf8(key), {}};
    if (value.is_string()) {
      entry.value = fromUtf8(value.get_ref<const std::string&>());
    } else if (value.is_number_unsigned() &&
               value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      // A number past the qint64 range, such as 9223372036854775808, would turn negative if read
      // as qint64. Kept raw it is written back unchanged, and getDouble can still read it.
      entry.value = std::make_shared<const json>(std::move(value));
    } else if (value.is_number_integer()) {
      entry.value = value.get<qint64>();
    } else if (value.is_number_float()) {
      entry.value = value.get<double>();
    } else if (value.is_boolean()) {
      entry.value = value.get<bool>();
    } else if (value.is_array() && std::all_of(value.begin(), value.end(), [](const json& v) { return v.is_string(); })) {
      // An empty array lands here too, since all_of holds for no elements; it goes back to the
      // file as [].
      QStringList list;
      list.reserve(static_cast<qsizetype>(value.size()));
      for (const json& item : value) list << fromUtf8(item.get_ref<const std::string&>());
      entry.value = std::move(list);
    } else {
      // Objects, nulls and mixed arrays have no getter, but without this the next write would drop
      // them from the file.
      entry.value = std::make_shared<const json>(std::move(value));
    }
    values.append(std::move(entry));
  }
  return values;
}

// Appends the text entry by entry, so no second JSON document of the whole store is built. It uses
// no member, which lets the worker run it on a snapshot while the store goes on changing. The
// entries a = 1 and b = [x] give {"a":1,"b":["x"]}, and no entries give {}.
QByteArray PreferenceStore::serialise(const Values& values) {
  std::string out = "{";
  for (const Entry& entry : values) {
    if (out.size() > 1) out += ',';
    appendJson(out, json(utf8(entry.key)));
    out += ':';
    std::visit(
        [&out](const auto& value) {
          using T = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<T, QString>) {
            appendJson(out, json(utf8(value)));
          } else if constexpr (std::is_same_v<T, QStringList>) {
            out += '[';
            for (qsizetype i = 0; i < value.size(); ++i) {
              if (i > 0) out += ',';
              appendJson(out, json(utf8(value[i])));
            }
            out += ']';
          } else if constexpr (std::is_same_v<T, Raw>) {
            appendJson(out, *value);
          } else {
            // A real keeps its decimal point: 2.0 is written as 2.0, not 2, so fromJson reads it
            // back as a real and not as a whole number.
            appendJson(out, json(value));
          }
        },
        entry.value);
  }
  out += '}';
  return QByteArray::fromStdString(out);
}

QString PreferenceStore::defaultFilePath(const QString& company, const QString& product) {
  const QString base = UserFolders::applicationData();
  return QDir(base).filePath(company + QLatin1Char('/') + product + QStringLiteral("/preferences.json"));
}

// The result points into `_values` and holds only until the list next changes.
const PreferenceStore::Value* PreferenceStore::find(const QString& key) const {
  for (const Entry& entry : _values)
    if (entry.key == key) return &entry.value;
  return nullptr;
}

bool PreferenceStore::contains(const QString& key) const { return find(key) != nullptr; }

QStringList PreferenceStore::keys() const {
  QStringList result;
  result.reserve(_values.size());
  for (const Entry& entry : _values) result << entry.key;
  return result;
}

std::optional<QString> PreferenceStore::getString(const QString& key) const {
  const Value* v = find(key);
  if (const auto* s = v ? std::get_if<QString>(v) : nullptr) return *s;
  return std::nullopt;
}

std::optional<qint64> PreferenceStore::getInt(const QString& key) const {
  const Value* v = find(key);
  if (const auto* i = v ? std::get_if<qint64>(v) : nullptr) return *i;
  return std::nullopt;
}

std::optional<double> PreferenceStore::getDouble(const QString& key) const {
  const Value* v = find(key);
  if (!v) return std::nullopt;
  if (const auto* d = std::get_if<double>(v)) return *d;
  if (const auto* i = std::get_if<qint64>(v)) return static_cast<double>(*i);
  // The numbers kept raw are those too large for qint64; as a double they may lose their last
  // digits.
  if (const auto* raw = std::get_if<Raw>(v); raw && (*raw)->is_number()) return (*raw)->get<double>();
  return std::nullopt;
}

std::optional<bool> PreferenceStore::getBool(const QString& key) const {
  const Value* v = find(key);
  if (const auto* b = v ? std::get_if<bool>(v) : nullptr) return *b;
  return std::nullopt;
}

std::optional<QStringList> PreferenceStore::getStringList(const QString& key) const {
  const Value* v = find(key);
  if (const auto* list = v ? std::get_if<QStringList>(v) : nullptr) return *list;  // shares, no copy
  return std::nullopt;
}

bool PreferenceStore::setString(const QString& key, const QString& value) {
  set(key, value);
  return true;
}
bool PreferenceStore::setInt(const QString& key, qint64 value) {
  set(key, value);
  return true;
}
bool PreferenceStore::setDouble(const QString& key, double value) {
  // JSON has no non-finite numbers; such a value would not survive the file.
  if (!std::isfinite(value)) return false;
  set(key, value);
  return true;
}
bool PreferenceStore::setBool(const QString& key, bool value) {
  set(key, value);
  return true;
}
bool PreferenceStore::setStringList(const QString& key, const QStringList& value) {
  set(key, value);
  return true;
}

bool PreferenceStore::prependToStringList(const QString& key, const QString& value) {
  // The non-const begin() detaches `_values` from a snapshot that shares it, and prepend below
  // does the same for the list of texts, so the writer thread never sees its data change.
  auto it = std::find_if(_values.begin(), _values.end(), [&key](const Entry& e) { return e.key == key; });
  auto* list = it != _values.end() ? std::get_if<QStringList>(&it->value) : nullptr;
  if (!list) {
    set(key, QStringList{value});
    return true;
  }
  list->prepend(value);
  changedAt(key);
  return true;
}

void PreferenceStore::set(const QString& key, Value value) {
  auto it = std::find_if(_values.begin(), _values.end(), [&key](const Entry& e) { return e.key == key; });
  if (it != _values.end())
    it->value = std::move(value);
  else
    _values.append(Entry{key, std::move(value)});
  // Comes last because a slot of `changed` may call back into the store and move the entries,
  // which would leave `it` dangling.
  changedAt(key);
}

bool PreferenceStore::remove(const QString& key) {
  const auto removed = _values.removeIf([&key](const Entry& e) { return e.key == key; });
  // Removing an absent key is no change: no new version, signal or write, though the result is
  // still true.
  if (removed > 0) changedAt(key);
  return true;
}

bool PreferenceStore::clear() {
  _values.clear();
  changedAt(QString());
  return true;
}

void PreferenceStore::changedAt(const QString& key) {
  // Raised before the signal, so a slot that calls flush waits for this very change.
  ++_version;
  if (_saving) scheduleWrite();
  emit changed(key);
}

void PreferenceStore::scheduleWrite() {
  // A write under way is followed by one more when it ends; changes until then go into that one.
  if (_writeScheduled || _writing) return;
  _writeScheduled = true;
  QTimer::singleShot(0, this, &PreferenceStore::startWrite);
}

void PreferenceStore::startWrite() {
  _writeScheduled = false;
  // Checked again because flushNow may have run since the timer was set: if it wrote version 5 and
  // nothing changed after, 5 >= 5 ends it here.
  if (!_saving || _writing || _writtenVersion >= _version) return;
  _writing = true;
  // Sharing, not copying: the values change again on this thread only by replacing entries.
  Values snapshot = _values;
  const quint64 version = _version;
  // The task owns its snapshot, path and write function, so later changes on the store's thread
  // cannot reach it. Through `this` it uses only the Writer and the queued call.
  _writer->pool.start([this, snapshot = std::move(snapshot), version, path = _filePath, write = _files.write] {
    Outcome outcome{version, false, {}};
    outcome.ok = write(path, serialise(snapshot), &outcome.error);
    {
      std::lock_guard lock(_writer->mutex);
      _writer->outcome = std::move(outcome);
    }
    // Queued so that the counters change and `written` is emitted on the store's thread. The
    // outcome must be stored before this, or finishWrite could find nothing to take.
    QMetaObject::invokeMethod(this, &PreferenceStore::finishWrite, Qt::QueuedConnection);
  });
}

void PreferenceStore::finishWrite() {
  Outcome outcome;
  {
    std::lock_guard lock(_writer->mutex);
    if (!_writer->outcome) return;  // already taken by flushNow
    outcome = std::move(*_writer->outcome);
    _writer->outcome.reset();
  }
  // Must be cleared before scheduleWrite below, which does nothing while a write counts as under
  // way.
  _writing = false;
  if (outcome.ok) {
    _writtenVersion = std::max(_writtenVersion, outcome.version);
    _failedVersion = 0;
  } else {
    _failedVersion = outcome.version;
    _lastError = outcome.error;
    qWarning("%s", qPrintable(outcome.error));
  }
  // A failed write is tried again with the next change (or the next flush), not in a loop.
  if (_version > outcome.version) scheduleWrite();
  // Emitted after the counters are set, because flush reads them as soon as this wakes it.
  emit written(outcome.ok);
}

QCoro::Task<bool> PreferenceStore::flush() {
  // Fixed at the call, so changes made during the wait do not prolong it.
  const quint64 target = _version;
  if (!_saving) co_return false;
  if (_writtenVersion >= target) co_return true;
  scheduleWrite();  // also tries again after a failed write
  for (;;) {
    // One signal may not be enough. With version 3 being written and a target of 4, the first one
    // leaves `_writtenVersion` at 3, or `_failedVersion` at 3, and the loop waits for the
    // follow-up write.
    co_await qCoro(this, &PreferenceStore::written);
    if (_writtenVersion >= target) co_return true;
    if (_failedVersion >= target) co_return false;
  }
}

bool PreferenceStore::flushNow() {
  if (!_saving) return false;
  // Once the pool is idle, finishWrite can take the worker's outcome directly; the call the worker
  // queued later finds the slot empty and returns.
  _writer->pool.waitForDone();
  finishWrite();
  if (_writtenVersion >= _version) return true;
  // Writes on this thread, as the event loop may no longer run, then passes the outcome through
  // the same slot so that finishWrite does the accounting.
  Outcome outcome{_version, false, {}};
  outcome.ok = _files.write(_filePath, serialise(_values), &outcome.error);
  {
    std::lock_guard lock(_writer->mutex);
    _writer->outcome = std::move(outcome);
  }
  _writing = true;
  finishWrite();
  return _writtenVersion >= _version;
}

}  // namespace zemlora::platform
