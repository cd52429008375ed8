#include "quarn/value_map.h"

namespace zemlora::quarn {

ValueMap::ValueMap(std::initializer_list<Entry> entries) {
  for (const auto& [k, v] : entries) insert(k, v);
}

void ValueMap::insert(const Value& key, const Value& value) {
  auto [it, added] = _index.try_emplace(key, _entries.size());
  if (added) {
    _entries.emplace_back(key, value);
  } else {
    _entries[it->second].second = value;
  }
}

const Value* ValueMap::find(const Value& key) const {
  auto it = _index.find(key);
  return it == _index.end() ? nullptr : &_entries[it->second].second;
}

Value ValueMap::value(const Value& key) const {
  const Value* v = find(key);
  return v ? *v : Value();
}

void ValueMap::reserve(std::size_t n) {
  _entries.reserve(n);
  _index.reserve(n);
}

}  // namespace zemlora::quarn
