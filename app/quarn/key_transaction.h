#pragma once

#include "quarn/frame.h"
#include "quarn/key.h"

#include <QVarLengthArray>

#include <utility>

namespace zemlora::quarn {

// One write that memory shows but the file may not yet: the keys it set and the frames it
// replaced or removed (what a failure must put back; null when the key had no value).
// Flat arrays with room for one key inside: most writes touch one key, and a transaction is made
// and dropped for every write.
struct KeyTransaction {
  using Replaced = QVarLengthArray<std::pair<Key, FramePtr>, 1>;

  QVarLengthArray<Key, 1> added;
  Replaced deleted;  // each key at most once, in the order the write touched them

  bool adds(const Key& k) const {
    for (const auto& a : added)
      if (a == k) return true;
    return false;
  }
  Replaced::iterator findDeleted(const Key& k) {
    for (auto it = deleted.begin(); it != deleted.end(); ++it)
      if (it->first == k) return it;
    return deleted.end();
  }
  bool deletes(const Key& k) const {
    for (const auto& [key, f] : deleted)
      if (key == k) return true;
    return false;
  }
  // Sets what a failure restores for the key.
  void setDeleted(const Key& k, FramePtr f) {
    auto it = findDeleted(k);
    if (it != deleted.end())
      it->second = std::move(f);
    else
      deleted.emplace_back(k, std::move(f));
  }
};

}  // namespace zemlora::quarn
