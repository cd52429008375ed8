#include "quarn/keystore.h"

#include <unordered_set>

namespace zemlora::quarn {

std::vector<FramePtr> Keystore::frames() const {
  std::vector<FramePtr> out;
  out.reserve(static_cast<std::size_t>(_store.length()));
  for (auto& n : _store) out.push_back(n.value);
  return out;
}

std::vector<Key> Keystore::getKeys() const {
  std::vector<Key> out;
  out.reserve(static_cast<std::size_t>(_store.length()));
  for (auto& n : _store) out.push_back(n.key());
  return out;
}

std::vector<Value> Keystore::getValues() const {
  std::vector<Value> out;
  out.reserve(static_cast<std::size_t>(_store.length()));
  for (auto& n : _store) out.push_back(n.value->value);
  return out;
}

void Keystore::emitFrame(const Frame& f) {
  _notifier.notify(BoxEvent{f.key, f.tombstone ? Value() : f.value, f.tombstone});
}

FramePtr Keystore::insert(const FramePtr& frame, bool notify) {
  std::pair<bool, FramePtr> result = frame->tombstone ? _store.remove(frame->key) : _store.insert(frame);
  if (result.first) ++_deletedEntries;
  if (notify && (!frame->tombstone || result.first)) emitFrame(*frame);
  return result.first ? result.second : nullptr;
}

bool Keystore::beginTransaction(const FramePtr* frames, std::size_t count) {
  KeyTransaction t;
  const auto seq = ++_writeSeq;
  std::unordered_set<Key, KeyHash> seen;  // only needed when a write has several frames
  for (std::size_t i = 0; i < count; ++i) {
    const FramePtr& f = frames[i];
    f->writeSeq = seq;
    if (!f->tombstone) t.added.push_back(f->key);
    const bool first = count == 1 || seen.insert(f->key).second;
    FramePtr old = insert(f);
    // Only what the key held before this write is what a failure restores, not a value an
    // earlier frame of the same batch set.
    if (!first) continue;
    if (old) {
      t.deleted.emplace_back(f->key, old);  // first time this write touches the key
    } else if (f->tombstone && touchedByPending(f->key)) {
      // The key only looks absent because an older pending write removed it; if that write
      // fails, this deletion must still win, so it takes part in the undo chain.
      t.deleted.emplace_back(f->key, nullptr);
    }
  }
  if (t.added.empty() && t.deleted.empty()) return false;
  _transactions.push_back(std::move(t));
  return true;
}

bool Keystore::touchedByPending(const Key& key) const {
  for (const auto& t : _transactions)
    if (t.deletes(key) || t.adds(key)) return true;
  return false;
}

void Keystore::commitTransaction() {
  if (!_transactions.empty()) _transactions.pop_front();
}

void Keystore::cancelTransaction() {
  if (_transactions.empty()) return;
  KeyTransaction t = std::move(_transactions.front());
  _transactions.pop_front();

  for (auto& [k, old] : t.deleted) {
    if (!old) continue;  // the key had no value before: nothing to restore or hand on
    bool handedOn = false;
    for (auto& later : _transactions) {
      if (later.deletes(k) || later.adds(k)) {
        later.setDeleted(k, old);  // the later write now owns the restoring of `old`
        handedOn = true;
        break;
      }
    }
    if (!handedOn) {
      _store.insert(old);
      emitFrame(*old);
    }
  }

  for (const auto& k : t.added) {
    const bool overridden = t.deletes(k);
    bool touched = false;
    for (auto& later : _transactions) {
      auto it = later.findDeleted(k);
      if (it != later.deleted.end()) {
        if (!overridden) later.deleted.erase(it);
        touched = true;
        break;
      }
      if (later.adds(k)) {
        touched = true;
        break;
      }
    }
    if (!touched && !overridden) {
      if (_store.remove(k).first) emitFrame(*Frame::deleted(k));
    }
  }
}

std::vector<FramePtr> Keystore::committedFrames() const {
  std::vector<FramePtr> out;
  std::unordered_set<Key, KeyHash> decided;
  // The oldest pending write that touches a key holds the key's frame from before every pending
  // write; a key it only adds had no frame before.
  for (const auto& t : _transactions) {
    for (const auto& [k, f] : t.deleted) {
      if (decided.insert(k).second && f && f->offset >= 0) out.push_back(f);
    }
    for (const auto& k : t.added) decided.insert(k);
  }
  for (auto& n : _store) {
    if (n.value->offset >= 0 && !decided.count(n.key())) out.push_back(n.value);
  }
  return out;
}

std::int64_t Keystore::clear() {
  const auto removed = frames();
  _store.clear();
  for (const auto& f : removed) _notifier.notify(BoxEvent{f->key, Value(), true});
  _deletedEntries = 0;
  return static_cast<std::int64_t>(removed.size());
}

std::int64_t Keystore::clearUpTo(std::uint64_t seq) {
  if (_transactions.empty()) {
    bool allOld = true;
    for (auto& n : _store) {
      if (n.value->writeSeq > seq) {
        allOld = false;
        break;
      }
    }
    if (allOld) return clear();
  }
  std::int64_t removed = 0;
  for (const auto& f : frames()) {
    if (f->writeSeq > seq) continue;
    _store.remove(f->key);
    _notifier.notify(BoxEvent{f->key, Value(), true});
    ++removed;
  }
  // Pending writes must not bring back what the clear removed from the file if they fail.
  for (auto& t : _transactions) {
    for (auto it = t.deleted.begin(); it != t.deleted.end();) {
      if (it->second && it->second->writeSeq <= seq)
        it = t.deleted.erase(it);
      else
        ++it;
    }
  }
  _deletedEntries = 0;
  return removed;
}

}  // namespace zemlora::quarn
