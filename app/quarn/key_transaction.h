#pragma once

#include "quarn/frame.h"
#include "quarn/key.h"

#include <unordered_map>
#include <vector>

namespace zemlora::quarn {

// One write that memory shows but the file may not yet: the keys it set and the frames it
// replaced or removed (what a failure must put back; null when the key had no value).
struct KeyTransaction {
  std::vector<Key> added;
  std::unordered_map<Key, FramePtr, KeyHash> deleted;

  bool adds(const Key& k) const {
    for (const auto& a : added)
      if (a == k) return true;
    return false;
  }
};

}  // namespace zemlora::quarn
