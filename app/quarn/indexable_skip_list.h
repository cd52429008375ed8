#pragma once

#include "quarn/bulk_memory.h"

#include <array>
#include <cstdint>
#include <new>
#include <random>
#include <utility>

namespace zemlora::quarn {

// An ordered map on a skip list of at most 12 levels. Compare(a, b) gives -1, 0 or 1. A node holds
// only its value; KeyOf(value) is its key, which must not change while the value is in the list.
template <typename K, typename V, typename Compare, typename KeyOf>
class IndexableSkipList {
public:
  static constexpr int kMaxHeight = 12;

  struct Node {
    V value;
    int levels;
    bool bulk;  // from a BulkArena, not the heap
    const K& key() const { return KeyOf{}(value); }
    Node** next() { return reinterpret_cast<Node**>(this + 1); }
  };

  class Iterator {
  public:
    explicit Iterator(Node* n) : _n(n) {}
    Node& operator*() const { return *_n; }
    Node* operator->() const { return _n; }
    Iterator& operator++() {
      _n = _n->next()[0];
      return *this;
    }
    bool operator==(const Iterator& o) const { return _n == o._n; }
    bool operator!=(const Iterator& o) const { return _n != o._n; }

  private:
    Node* _n;
  };

  IndexableSkipList() : _random(std::random_device{}()) { _head.fill(nullptr); }
  ~IndexableSkipList() { clear(); }
  IndexableSkipList(const IndexableSkipList&) = delete;
  IndexableSkipList& operator=(const IndexableSkipList&) = delete;

  int height() const { return _height; }
  std::int64_t length() const { return _length; }
  Iterator begin() const { return Iterator(_head[0]); }
  Iterator end() const { return Iterator(nullptr); }

  Node* getNode(const K& key) const {
    Node* const* links = _head.data();
    for (int level = _height - 1; level >= 0; --level) {
      while (links[level] && Compare{}(key, links[level]->key()) > 0) links = links[level]->next();
    }
    Node* n = links[0];
    return (n && Compare{}(key, n->key()) == 0) ? n : nullptr;
  }

  // Returns the replaced value, if any. One walk finds both the key and the links to update.
  std::pair<bool, V> insert(V value) {
    const K& key = KeyOf{}(value);
    std::array<Node**, kMaxHeight> update;
    if (!_endsValid) findEnds();
    if (_last == nullptr || Compare{}(key, _last->key()) > 0) {
      // Past the last key (loading a file in key order, appending new keys): no search.
      update = _ends;
    } else {
      Node** links = _head.data();
      for (int l = _height - 1; l >= 0; --l) {
        while (links[l] && Compare{}(key, links[l]->key()) > 0) links = links[l]->next();
        update[static_cast<std::size_t>(l)] = links;
      }
      if (Node* existing = links[0]; existing && Compare{}(key, existing->key()) == 0) {
        V old = std::exchange(existing->value, std::move(value));
        return {true, std::move(old)};
      }
    }
    int level = 0;
    while (coin() == 0 && level < kMaxHeight - 1) ++level;
    if (level >= _height) {
      level = _height;
      update[static_cast<std::size_t>(_height)] = _head.data();
      ++_height;
    }
    const std::size_t size = sizeof(Node) + sizeof(Node*) * static_cast<std::size_t>(level + 1);
    BulkArena* arena = BulkArena::current();
    void* mem = arena ? arena->allocate(size, alignof(Node)) : ::operator new(size);
    Node* node = new (mem) Node{std::move(value), level + 1, arena != nullptr};
    for (int l = 0; l <= level; ++l) {
      Node** at = update[static_cast<std::size_t>(l)];
      node->next()[l] = at[l];
      at[l] = node;
      if (node->next()[l] == nullptr) _ends[static_cast<std::size_t>(l)] = node->next();
    }
    if (node->next()[0] == nullptr) _last = node;
    ++_length;
    return {false, V{}};
  }

  // Returns the removed value, if any.
  std::pair<bool, V> remove(const K& key) {
    Node* node = getNode(key);
    if (!node) return {false, V{}};
    Node** links = _head.data();
    for (int l = _height - 1; l >= 0; --l) {
      while (links[l] && links[l] != node && Compare{}(key, links[l]->key()) > 0) links = links[l]->next();
      if (l < node->levels && links[l] == node) links[l] = node->next()[l];
    }
    if (node->levels == _height && _height > 1 && _head[static_cast<std::size_t>(_height - 1)] == nullptr) --_height;
    --_length;
    _endsValid = false;
    V old = std::move(node->value);
    destroy(node);
    return {true, std::move(old)};
  }

  void clear() {
    Node* n = _head[0];
    while (n) {
      Node* next = n->next()[0];
      destroy(n);
      n = next;
    }
    _head.fill(nullptr);
    _height = 1;
    _length = 0;
    _endsValid = false;
  }

private:
  static void destroy(Node* n) {
    const bool bulk = n->bulk;
    n->~Node();
    if (bulk)
      BulkArena::deallocate(n);
    else
      ::operator delete(n);
  }

  // The last node and, per level, the links that end there.
  void findEnds() {
    _ends.fill(_head.data());
    Node** links = _head.data();
    _last = nullptr;
    for (int l = _height - 1; l >= 0; --l) {
      while (links[l]) {
        _last = links[l];  // the node last stepped onto, at whatever level, ends the list
        links = links[l]->next();
      }
      _ends[static_cast<std::size_t>(l)] = links;
    }
    _endsValid = true;
  }

  int coin() {
    if (_bitsLeft == 0) {
      _bits = _random();
      _bitsLeft = 32;
    }
    const int bit = static_cast<int>(_bits & 1u);
    _bits >>= 1;
    --_bitsLeft;
    return bit;
  }

  std::array<Node*, kMaxHeight> _head;
  std::array<Node**, kMaxHeight> _ends;
  Node* _last = nullptr;
  bool _endsValid = false;
  std::mt19937 _random;
  std::uint32_t _bits = 0;
  int _bitsLeft = 0;
  int _height = 1;
  std::int64_t _length = 0;
};

}  // namespace zemlora::quarn
