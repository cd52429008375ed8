/*
 * Runs one open box. Lookups are answered by the keystore, while puts and deletes become frames
 * that all go through writeFrames, which encodes them, opens a keystore transaction and queues the
 * write with the backend. The backend later reports finished writes to settleWrites, which closes
 * one transaction per write, so every enqueued write needs exactly one open transaction.
 * Compaction and clearing hand the backend a callback that adjusts the keystore as part of the
 * file operation.
 */
#include "quarn/box_impl.h"

#include "quarn/quarn_error.h"
#include "quarn/quarn_impl.h"
#include "quarn/value_checker.h"

namespace zemlora::quarn {

BoxImpl::BoxImpl(QuarnImpl* registry, QString name, QString valueTypeName, Value::Kind valueKind,
                 std::unique_ptr<StorageBackendVm> backend)
    : _name(std::move(name)),
      _registry(registry),
      _valueTypeName(std::move(valueTypeName)),
      _valueKind(valueKind),
      _backend(std::move(backend)) {
  // These callbacks capture this, which relies on the box owning the backend and being neither
  // copyable nor movable.
  _backend->setWriteListener([this](std::size_t writes, const std::exception_ptr& error) { settleWrites(writes, error); },
                             [this]() { return performCompactionIfNeeded(); },
                             [this]() { return _open && defaultCompactionStrategy(_keystore.length(), _keystore.deletedEntries()); });
}

BoxImpl::~BoxImpl() = default;

QCoro::Task<void> BoxImpl::initialize() { co_await _backend->initialize(*_registry, _keystore); }

void BoxImpl::checkOpen() const {
  if (!_open) throw QuarnError("Box has already been closed.");
}

Value BoxImpl::get(const Key& key, const Value& defaultValue) const {
  checkOpen();
  const auto* node = _keystore.getNode(key);
  // The default stands in only for a missing key; a null stored under the key is returned as null.
  return node ? node->value->value : defaultValue;
}

bool BoxImpl::containsKey(const Key& key) const {
  checkOpen();
  return _keystore.getNode(key) != nullptr;
}

std::vector<Key> BoxImpl::keys() const {
  checkOpen();
  return _keystore.getKeys();
}

std::vector<Value> BoxImpl::values() const {
  checkOpen();
  return _keystore.getValues();
}

BoxImpl::Entries BoxImpl::toMap() const {
  Entries out;
  out.reserve(static_cast<std::size_t>(_keystore.length()));
  for (auto& n : _keystore.store()) out.emplace_back(n.key(), n.value->value);
  return out;
}

std::int64_t BoxImpl::length() const {
  checkOpen();
  return _keystore.length();
}

void BoxImpl::checkWritable(const Key& key, const Value* value) const {
  ValueChecker::checkKey(key);
  if (!value) return;
  // Kinds must match exactly, without conversion. A null value passes in a typed box, and a box of
  // kind Null accepts every kind.
  if (_valueKind != Value::Kind::Null && !value->isNull() && value->kind() != _valueKind)
    throw QuarnError(QString("A value of type %1 cannot be stored in the box \"%2\" of type Box<%3>.")
                         .arg(Value::kindName(value->kind()), _name, _valueTypeName));
  // Texts are checked as they are encoded, which also happens before memory changes.
  ValueChecker::checkValueExceptTexts(*value);
}

PendingWrite BoxImpl::put(Key key, Value value) {
  try {
    checkOpen();
    checkWritable(key, &value);
    FramePtr frame = Frame::make(std::move(key), std::move(value));
    return writeFrames(&frame, 1);
  } catch (...) {
    return PendingWrite(std::current_exception());
  }
}

PendingWrite BoxImpl::putAll(Entries entries) {
  try {
    checkOpen();
    // Refuse what the file cannot hold before anything changes.
    for (const auto& [k, v] : entries) checkWritable(k, &v);
    std::vector<FramePtr> frames;
    frames.reserve(entries.size());
    // Keys and values are moved out of the entries here, so this has to stay a second pass after
    // the checks. One refused entry thus rejects the whole batch before a frame exists.
    for (auto& [k, v] : entries) frames.push_back(Frame::make(std::move(k), std::move(v)));
    return writeFrames(frames.data(), frames.size());
  } catch (...) {
    return PendingWrite(std::current_exception());
  }
}

PendingWrite BoxImpl::deleteKey(Key key) {
  std::vector<Key> keys;
  keys.push_back(std::move(key));
  return deleteAll(std::move(keys));
}

PendingWrite BoxImpl::deleteAll(std::vector<Key> keys) {
  try {
    checkOpen();
    std::vector<FramePtr> frames;
    for (auto& k : keys) {
      // A key that a pending write removed is deleted again, in case that write fails.
      if (_keystore.getNode(k) || _keystore.touchedByPending(k)) frames.push_back(Frame::deleted(std::move(k)));
    }
    // Keys that are neither stored nor pending were skipped, so the list may be empty here;
    // writeFrames then returns without touching the file.
    return writeFrames(frames.data(), frames.size());
  } catch (...) {
    return PendingWrite(std::current_exception());
  }
}

PendingWrite BoxImpl::writeFrames(const FramePtr* frames, std::size_t count) {
  checkOpen();
  if (count == 0) return {};
  // Encoded before memory changes, so a value that cannot be encoded changes nothing.
  const std::size_t mark = _backend->encode(frames, count);
  // When the keystore opens no transaction, the bytes just encoded are dropped again and nothing
  // is enqueued. Otherwise a later settleWrites would count a write that has no transaction to
  // close.
  if (!_keystore.beginTransaction(frames, count)) {
    _backend->dropEncodedFrom(mark);
    return {};
  }
  return PendingWrite(_backend->enqueue(frames, count));
}

void BoxImpl::settleWrites(std::size_t writes, const std::exception_ptr& error) {
  // A group succeeds or fails as a whole: three writes reported with an error mean three cancelled
  // transactions.
  for (std::size_t i = 0; i < writes; ++i) {
    if (error)
      _keystore.cancelTransaction();
    else
      _keystore.commitTransaction();
  }
}

bool BoxImpl::defaultCompactionStrategy(std::int64_t entries, std::int64_t deletedEntries) {
  // With 61 dead frames and 100 entries the ratio is 0.61, so compaction is due; with 70 and 500
  // it is 0.14, so it is not. An empty box divides by zero in floating point, which gives infinity
  // and counts as due.
  return deletedEntries > 60 && static_cast<double>(deletedEntries) / static_cast<double>(entries) > 0.15;
}

QCoro::Task<void> BoxImpl::performCompactionIfNeeded() {
  // Closing is tested first because compact() throws on a closed box.
  if (!_open || !defaultCompactionStrategy(_keystore.length(), _keystore.deletedEntries())) co_return;
  // The writes are in the file; a compaction that fails now must not make them look failed.
  try {
    co_await compact();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Could not compact box" << _name << ":" << e.what();
  }
}

QCoro::Task<void> BoxImpl::compact() {
  checkOpen();
  if (_keystore.deletedEntries() == 0) co_return;
  std::function<void()> onDone = [this] { _keystore.resetDeletedEntries(); };
  auto task = _backend->compact(std::move(onDone));
  co_await std::move(task);
}

QCoro::Task<std::int64_t> BoxImpl::clear() {
  checkOpen();
  // Taken before the first suspension, so it marks the writes that clear() covers. If it is 7 and
  // write 8 is issued while the clear waits, write 8 survives. The callback may fill the local
  // result by reference because the coroutine frame stays alive during the await.
  const std::uint64_t issuedBefore = _keystore.lastWriteSeq();
  std::int64_t removed = 0;
  // Memory is emptied as the file is, before any later write reaches the file; writes issued
  // while the clear waited stay.
  std::function<void()> afterTruncate = [this, issuedBefore, &removed] { removed = _keystore.clearUpTo(issuedBefore); };
  auto task = _backend->clear(std::move(afterTruncate));
  co_await std::move(task);
  co_return removed;
}

QCoro::Task<void> BoxImpl::close() {
  if (!_open) co_return;
  // Set before the await, so calls arriving while the backend is still closing are refused and a
  // repeated close() does nothing.
  _open = false;
  _keystore.notifier().close();
  if (_registry) _registry->unregisterBox(_name);
  co_await _backend->close();
}

void BoxImpl::closeNow() {
  if (_open) {
    _open = false;
    _keystore.notifier().close();
  }
  // Runs even if close() has already marked the box as closed, since that call may still be
  // waiting for the backend.
  _backend->closeNow();
  _registry = nullptr;
}

ChangeNotifier::Subscription BoxImpl::watch(ChangeNotifier::Listener listener) {
  checkOpen();
  return _keystore.notifier().watch(std::move(listener));
}

}  // namespace zemlora::quarn
