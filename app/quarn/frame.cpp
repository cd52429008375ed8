/*
 * Builds value frames and tombstones and compares and prints them; length, offset and writeSeq
 * keep their defaults here, for other code to fill in.
 */
#include "quarn/frame.h"

namespace zemlora::quarn {

FramePtr Frame::make(Key key, Value value) {
  auto f = std::make_shared<Frame>();
  f->key = std::move(key);
  f->value = std::move(value);
  return f;
}

FramePtr Frame::deleted(Key key) {
  auto f = std::make_shared<Frame>();
  f->key = std::move(key);
  f->tombstone = true;
  return f;
}

// Besides the offset, writeSeq is ignored, so equal writes made at different times match.
bool Frame::sameAs(const Frame& o) const {
  return key == o.key && value == o.value && length == o.length && tombstone == o.tombstone;
}

QString Frame::toString() const {
  if (tombstone)
    return QString("Frame.deleted(key: %1, length: %2)").arg(key.debugText()).arg(length);
  return QString("Frame(key: %1, value: %2, length: %3, offset: %4)")
      .arg(key.debugText(), value.debugText())
      .arg(length)
      .arg(offset);
}

}  // namespace zemlora::quarn
