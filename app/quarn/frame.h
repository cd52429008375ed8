#pragma once

#include "quarn/key.h"
#include "quarn/value.h"

#include <cstdint>
#include <memory>

namespace zemlora::quarn {

// One record of a data file: a key's new value, or its deletion (a tombstone).
class Frame {
public:
  static std::shared_ptr<Frame> make(Key key, Value value);
  static std::shared_ptr<Frame> deleted(Key key);

  Key key;
  Value value;
  bool tombstone = false;
  std::int64_t length = 0;  // encoded size, known once written or read
  std::int64_t offset = -1;  // position in the data file; -1 while only in memory
  // Which write made the frame (0 for frames read from the file); lets clear tell old entries
  // from writes issued after it.
  std::uint64_t writeSeq = 0;

  // Key, value, length and tombstone flag; the offset does not count.
  bool sameAs(const Frame& o) const;
  QString toString() const;
};

using FramePtr = std::shared_ptr<Frame>;

}  // namespace zemlora::quarn
