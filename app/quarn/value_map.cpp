/*
 * Keeps map entries in insertion order in a vector, and adds a hash index from key to position
 * once the map reaches kIndexFrom entries. A map may also start as a reference to encoded bytes,
 * which are decoded when its entries are first needed. Until then _pending is true, and a mutex
 * chosen by the map's address guards the change.
 */
#include "quarn/value_map.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/bulk_memory.h"

#include <array>
#include <mutex>

namespace zemlora::quarn {

namespace {
// Decoding an encoded map is rare and short; a few shared locks serve every map.
std::mutex& decodeLock(const void* map) {
  static std::array<std::mutex, 64> locks;
  // The shift drops low address bits that alignment tends to make equal: 0x1230 becomes 291, which
  // picks lock 35. Different maps can share a lock, and it is not recursive, so code holding one
  // must not ask for another.
  return locks[(reinterpret_cast<std::uintptr_t>(map) >> 4) % locks.size()];
}
}  // namespace

ValueMap ValueMap::encoded(std::shared_ptr<const FileBytes> bytes, std::int64_t offset, std::uint32_t count) {
  ValueMap m;
  m._encoded = std::move(bytes);
  m._encodedOffset = offset;
  m._encodedCount = count;
  m._pending.store(true, std::memory_order_relaxed);
  return m;
}

void ValueMap::decodeEncoded() const {
  std::lock_guard lock(decodeLock(this));
  if (!_pending.load(std::memory_order_relaxed)) return;  // another thread got here first
  ValueMap m = BinaryReaderImpl::decodeEncodedMap(_encoded->view().sliced(_encodedOffset));
  _entries = std::move(m._entries);
  _index = std::move(m._index);
  _encoded.reset();
  // This store comes last, with release order, so that a thread that reads false with acquire
  // order also sees the finished entries and index.
  _pending.store(false, std::memory_order_release);
}

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  _entries.reserve(entries.size());
  for (const auto& [k, v] : entries) insert(k, v);
}

ValueMap::ValueMap(const ValueMap& o) {
  if (o.pending()) {
    std::lock_guard lock(decodeLock(&o));
    // Another thread may have decoded the map while this one waited for the lock; then the bytes
    // are gone and the entries are copied below.
    if (o._pending.load(std::memory_order_relaxed)) {  // copy the bytes' reference, not the entries
      _encoded = o._encoded;
      _encodedOffset = o._encodedOffset;
      _encodedCount = o._encodedCount;
      _pending.store(true, std::memory_order_relaxed);
      return;
    }
  }
  _entries = o._entries;
  _index = o._index ? std::make_unique<Index>(*o._index) : nullptr;
}

ValueMap& ValueMap::operator=(const ValueMap& o) {
  // The copy is finished before anything here changes, so if it throws, this map keeps its
  // contents.
  if (this != &o) *this = ValueMap(o);
  return *this;
}

// A map being moved from is not shared with another thread, so no lock is needed.
ValueMap::ValueMap(ValueMap&& o) noexcept
    : _entries(std::move(o._entries)),
      _index(std::move(o._index)),
      _encoded(std::move(o._encoded)),
      _encodedOffset(o._encodedOffset),
      _encodedCount(o._encodedCount),
      _pending(o._pending.exchange(false, std::memory_order_relaxed)) {}

ValueMap& ValueMap::operator=(ValueMap&& o) noexcept {
  if (this != &o) {
    _entries = std::move(o._entries);
    _index = std::move(o._index);
    _encoded = std::move(o._encoded);
    _encodedOffset = o._encodedOffset;
    _encodedCount = o._encodedCount;
    // Clearing the source's flag matters because its bytes have moved away; a later read would
    // otherwise try to decode them.
    _pending.store(o._pending.exchange(false, std::memory_order_relaxed), std::memory_order_relaxed);
  }
  return *this;
}

std::ptrdiff_t ValueMap::indexOf(const Value& key) const {
  decoded();
  if (_entries.size() < kIndexFrom) {
    for (std::size_t i = 0; i < _entries.size(); ++i)
      if (_entries[i].first == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  // Relies on insert having built the index when the size reached kIndexFrom.
  auto it = _index->find(key);
  return it == _index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

// A key already present keeps its place and takes the new value: a=1, b=2, a=3 leaves a=3, b=2.
void ValueMap::insert(Value&& key, Value&& value) {
  const std::ptrdiff_t at = indexOf(key);
  if (at >= 0) {
    _entries[static_cast<std::size_t>(at)].second = std::move(value);
    return;
  }
  _entries.emplace_back(std::move(key), std::move(value));
  if (_entries.size() == kIndexFrom) {
    _index = std::make_unique<Index>();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index->emplace(_entries[i].first, i);
  } else if (_entries.size() > kIndexFrom) {
    _index->emplace(_entries.back().first, _entries.size() - 1);
  }
}

// The pointer leads into the entry vector, so a later insert or reserve may invalidate it.
const Value* ValueMap::find(const Value& key) const {
  const std::ptrdiff_t at = indexOf(key);
  return at < 0 ? nullptr : &_entries[static_cast<std::size_t>(at)].second;
}

Value ValueMap::value(const Value& key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

void ValueMap::reserve(std::size_t n) {
  // Decoding replaces the vector, so space reserved before it would be lost.
  decoded();
  _entries.reserve(n);
}

}  // namespace zemlora::quarn
