#pragma once

#include "quarn/change_notifier.h"
#include "quarn/key.h"
#include "quarn/keystore.h"
#include "quarn/pending_write.h"
#include "quarn/storage_backend_vm.h"
#include "quarn/value.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace zemlora::quarn {

class QuarnImpl;

// An open box. Reads are answered from memory; a write changes memory and queues its change
// events during the call, then reaches the file in issue order; a failed write is undone in
// memory with compensating events. Events are delivered after the call returns.
class BoxImpl {
public:
  using Entries = std::vector<std::pair<Key, Value>>;

  // `valueKind` is the kind every value must have (none is always allowed); Kind::Null for a
  // box of any values.
  BoxImpl(QuarnImpl* registry, QString name, QString valueTypeName, Value::Kind valueKind,
          std::unique_ptr<StorageBackendVm> backend);
  ~BoxImpl();
  BoxImpl(const BoxImpl&) = delete;
  BoxImpl& operator=(const BoxImpl&) = delete;

  QCoro::Task<void> initialize();

  const QString& name() const { return _name; }
  const QString& valueTypeName() const { return _valueTypeName; }
  bool isOpen() const { return _open; }
  QString path() const { return _backend->path(); }

  void checkOpen() const;
  Value get(const Key& key, const Value& defaultValue = Value()) const;
  bool containsKey(const Key& key) const;
  std::vector<Key> keys() const;
  std::vector<Value> values() const;
  // Every entry in key order; works on a closed box too.
  Entries toMap() const;
  std::int64_t length() const;
  bool isEmpty() const { return length() == 0; }
  bool isNotEmpty() const { return length() != 0; }

  // Refusals (a closed box, a key or value the file cannot hold) come out when awaited.
  PendingWrite put(Key key, Value value);
  PendingWrite putAll(Entries entries);
  PendingWrite deleteKey(Key key);
  PendingWrite deleteAll(std::vector<Key> keys);
  QCoro::Task<std::int64_t> clear();
  QCoro::Task<void> compact();
  QCoro::Task<void> close();

  [[nodiscard]] ChangeNotifier::Subscription watch(ChangeNotifier::Listener listener);

  // Compact when more than 60 frames are dead and they are more than 15 % of the entries.
  static bool defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries);

  Keystore& keystore() { return _keystore; }
  StorageBackendVm& backend() { return *_backend; }

private:
  friend class QuarnImpl;
  PendingWrite writeFrames(const FramePtr* frames, std::size_t count);
  // The file side reports each flushed group of writes: commit them, or undo them oldest first.
  void settleWrites(std::size_t writes, const std::exception_ptr& error);
  QCoro::Task<void> performCompactionIfNeeded();
  void checkWritable(const Key& key, const Value* value) const;
  void closeNow();

  QString _name;
  QuarnImpl* _registry;
  QString _valueTypeName;
  Value::Kind _valueKind;
  std::unique_ptr<StorageBackendVm> _backend;
  Keystore _keystore;
  bool _open = true;
};

}  // namespace zemlora::quarn
