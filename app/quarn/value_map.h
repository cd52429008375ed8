#pragma once

#include "quarn/value.h"

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zemlora::quarn {

// A map value: pairs in insertion order with unique keys. Setting a key that is present keeps its
// position and replaces its value.
class ValueMap {
public:
  using Entry = std::pair<Value, Value>;

  ValueMap() = default;
  ValueMap(std::initializer_list<Entry> entries);
  ValueMap(const ValueMap& o);
  ValueMap& operator=(const ValueMap& o);
  ValueMap(ValueMap&&) noexcept = default;
  ValueMap& operator=(ValueMap&&) noexcept = default;

  void insert(const Value& key, const Value& value) { insert(Value(key), Value(value)); }
  void insert(Value&& key, Value&& value);
  const Value* find(const Value& key) const;
  Value value(const Value& key) const;
  bool contains(const Value& key) const { return find(key) != nullptr; }
  std::size_t size() const { return _entries.size(); }
  bool empty() const { return _entries.empty(); }
  const std::vector<Entry>& entries() const { return _entries; }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }
  void reserve(std::size_t n);

  friend bool operator==(const ValueMap& a, const ValueMap& b) { return a._entries == b._entries; }

private:
  static constexpr std::size_t kIndexFrom = 16;  // small maps (the usual) are searched in place
  std::ptrdiff_t indexOf(const Value& key) const;

  using Index = std::unordered_map<Value, std::size_t, ValueHash>;
  std::vector<Entry> _entries;
  std::unique_ptr<Index> _index;  // only for large maps: a small map stays small in memory
};

}  // namespace zemlora::quarn
