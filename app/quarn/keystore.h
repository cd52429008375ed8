#pragma once

#include "quarn/change_notifier.h"
#include "quarn/frame.h"
#include "quarn/indexable_skip_list.h"
#include "quarn/key_transaction.h"

#include <deque>
#include <vector>

namespace zemlora::quarn {

struct KeyCompare {
  int operator()(const Key& a, const Key& b) const { return Key::compare(a, b); }
};
struct FrameKey {
  const Key& operator()(const FramePtr& frame) const { return frame->key; }
};

// A box's whole content in memory: each present key's live frame, in key order, plus the writes
// that memory already shows but the file may not yet.
class Keystore {
public:
  using Store = IndexableSkipList<Key, FramePtr, KeyCompare, FrameKey>;

  Keystore() = default;

  std::int64_t length() const { return _store.length(); }
  const Store& store() const { return _store; }
  const Store::Node* getNode(const Key& key) const { return _store.getNode(key); }
  std::vector<FramePtr> frames() const;
  std::vector<Key> getKeys() const;
  std::vector<Value> getValues() const;

  // Applies one frame; returns the frame it replaced or removed.
  FramePtr insert(const FramePtr& frame, bool notify = true);
  // Applies a batch and queues it as a pending write; false when it changed nothing.
  bool beginTransaction(const std::vector<FramePtr>& frames) { return beginTransaction(frames.data(), frames.size()); }
  bool beginTransaction(const FramePtr* frames, std::size_t count);
  void commitTransaction();
  // Undoes the oldest pending write, leaving what the file plus the later pending writes will show.
  void cancelTransaction();
  std::size_t pendingTransactions() const { return _transactions.size(); }
  bool touchedByPending(const Key& key) const;

  // What the file holds for each key once the writes that already reached it are counted and the
  // pending ones are not: what a compaction must copy.
  std::vector<FramePtr> committedFrames() const;

  // Removes every entry; returns how many.
  std::int64_t clear();
  // Removes the entries made before write number `seq`, keeping later writes; for a clear that
  // waited in the file queue while newer writes were issued. Returns how many were removed.
  std::int64_t clearUpTo(std::uint64_t seq);
  std::uint64_t lastWriteSeq() const { return _writeSeq; }

  std::int64_t deletedEntries() const { return _deletedEntries; }
  void resetDeletedEntries() { _deletedEntries = 0; }

  ChangeNotifier& notifier() { return _notifier; }

private:
  void emitFrame(const Frame& f);

  ChangeNotifier _notifier;
  Store _store;
  std::deque<KeyTransaction> _transactions;
  std::int64_t _deletedEntries = 0;
  std::uint64_t _writeSeq = 0;
};

}  // namespace zemlora::quarn
