#include "quarn/value_map.h"

namespace zemlora::quarn {

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  _entries.reserve(entries.size());
  for (const auto& [k, v] : entries) insert(k, v);
}

ValueMap::ValueMap(const ValueMap& o)
    : _entries(o._entries), _index(o._index ? std::make_unique<Index>(*o._index) : nullptr) {}

ValueMap& ValueMap::operator=(const ValueMap& o) {
  if (this != &o) *this = ValueMap(o);
  return *this;
}

std::ptrdiff_t ValueMap::indexOf(const Value& key) const {
  if (_entries.size() < kIndexFrom) {
    for (std::size_t i = 0; i < _entries.size(); ++i)
      if (_entries[i].first == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  auto it = _index->find(key);
  return it == _index->end() ? -1 : static_cast<std::ptrdiff_t>(it->second);
}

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

const Value* ValueMap::find(const Value& key) const {
  const std::ptrdiff_t at = indexOf(key);
  return at < 0 ? nullptr : &_entries[static_cast<std::size_t>(at)].second;
}

Value ValueMap::value(const Value& key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

void ValueMap::reserve(std::size_t n) { _entries.reserve(n); }

}  // namespace zemlora::quarn
