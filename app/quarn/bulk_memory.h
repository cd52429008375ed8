#pragma once

#include <QByteArrayView>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace zemlora::quarn {

// Memory for what opening a box creates by the hundred thousand (frames, index nodes, maps kept
// encoded), carved from large blocks instead of one heap block each. Opening then does almost no
// allocator work and few page faults (blocks are asked for as huge pages where the system allows),
// and closing hands whole blocks back to the system instead of leaving a heap full of holes.
//
// Allocation only happens while a `Scope` is active on the thread; an object may be freed later
// on any thread. A block goes back to the system once its last object is gone and the arena that
// filled it has ended.
class BulkArena {
public:
  static constexpr std::size_t kBlockSize = std::size_t{2} << 20;
  static constexpr std::size_t kMaxObjectSize = 4096;

  BulkArena() = default;
  ~BulkArena();
  BulkArena(const BulkArena&) = delete;
  BulkArena& operator=(const BulkArena&) = delete;

  // Makes this arena the one `current()` returns on this thread, for the scope's lifetime.
  class Scope {
  public:
    explicit Scope(BulkArena& arena);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

  private:
    BulkArena* _previous;
  };

  // The arena being filled on this thread, or nullptr.
  static BulkArena* current();

  // At most kMaxObjectSize bytes, aligned to at most 16; throws std::bad_alloc when out of memory.
  void* allocate(std::size_t size, std::size_t align);
  static void deallocate(void* p) noexcept;

  // For std::allocate_shared: the control block and the object land in the current arena.
  template <typename T>
  struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) {}  // NOLINT: rebinding
    T* allocate(std::size_t n) { return static_cast<T*>(current()->allocate(n * sizeof(T), alignof(T))); }
    void deallocate(T* p, std::size_t) noexcept { BulkArena::deallocate(p); }
    friend bool operator==(const Allocator&, const Allocator&) { return true; }
  };

private:
  struct Block;
  static void release(Block* block) noexcept;

  Block* _block = nullptr;
  std::size_t _used = 0;
};

// A whole data file in memory. Large files get pages of their own (huge ones where the system
// allows), so reading one costs few page faults and frees at once.
class FileBytes {
public:
  explicit FileBytes(std::size_t capacity);
  ~FileBytes();
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;

  char* data() { return _data; }
  const char* data() const { return _data; }
  std::int64_t size() const { return static_cast<std::int64_t>(_size); }
  void setSize(std::size_t n) { _size = n < _capacity ? n : _capacity; }
  QByteArrayView view() const { return {_data, static_cast<qsizetype>(_size)}; }

private:
  char* _data = nullptr;
  std::size_t _size = 0;
  std::size_t _capacity = 0;
  bool _mapped = false;
};

}  // namespace zemlora::quarn
