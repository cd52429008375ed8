#pragma once

#include "quarn/value.h"

#include <atomic>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zemlora::quarn {

class FileBytes;

// A map value: pairs in insertion order with unique keys. Setting a key that is present keeps its
// position and replaces its value.
//
// A map read from a box file may still be only its bytes: its size is known, and its entries are
// decoded the first time anything asks for them (safely from any thread). Opening a box thus
// costs no decoding of values nobody reads.
class ValueMap {
public:
  using Entry = std::pair<Value, Value>;

  ValueMap() = default;
  ValueMap(std::initializer_list<Entry> entries);
  ValueMap(const ValueMap& o);
  ValueMap& operator=(const ValueMap& o);
  ValueMap(ValueMap&& o) noexcept;
  ValueMap& operator=(ValueMap&& o) noexcept;
  ~ValueMap() = default;

  // A map still in its encoded form: in `bytes` from `offset` lie the map's type byte, its count
  // and `count` entries whose keys are distinct texts, already checked to decode.
  static ValueMap encoded(std::shared_ptr<const FileBytes> bytes, std::int64_t offset, std::uint32_t count);

  void insert(const Value& key, const Value& value) { insert(Value(key), Value(value)); }
  void insert(Value&& key, Value&& value);
  const Value* find(const Value& key) const;
  Value value(const Value& key) const;
  bool contains(const Value& key) const { return find(key) != nullptr; }
  std::size_t size() const { return pending() ? _encodedCount : _entries.size(); }
  bool empty() const { return size() == 0; }
  const std::vector<Entry>& entries() const { return decoded(); }
  auto begin() const { return decoded().begin(); }
  auto end() const { return decoded().end(); }
  void reserve(std::size_t n);

  friend bool operator==(const ValueMap& a, const ValueMap& b) { return a.decoded() == b.decoded(); }

private:
  static constexpr std::size_t kIndexFrom = 16;  // small maps (the usual) are searched in place
  std::ptrdiff_t indexOf(const Value& key) const;

  bool pending() const { return _pending.load(std::memory_order_acquire); }
  const std::vector<Entry>& decoded() const {
    if (pending()) decodeEncoded();
    return _entries;
  }
  void decodeEncoded() const;

  using Index = std::unordered_map<Value, std::size_t, ValueHash>;
  // Filled from the encoded bytes on first use; otherwise these are the map.
  mutable std::vector<Entry> _entries;
  mutable std::unique_ptr<Index> _index;  // only for large maps: a small map stays small in memory
  // The encoded form, kept until the entries are decoded.
  mutable std::shared_ptr<const FileBytes> _encoded;
  std::int64_t _encodedOffset = 0;
  std::uint32_t _encodedCount = 0;
  mutable std::atomic<bool> _pending{false};
};

}  // namespace zemlora::quarn
