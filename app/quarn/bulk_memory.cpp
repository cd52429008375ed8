#include "quarn/bulk_memory.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <cstdlib>
#include <new>

namespace zemlora::quarn {

namespace {

thread_local BulkArena* tCurrent = nullptr;

#ifdef _WIN32
// Pages aligned to `align`: reserve enough to find an aligned start, give it back, and take exactly
// the aligned part (another thread may take it in between; then try again). nullptr when out of memory.
void* mapAligned(std::size_t size, std::size_t align) {
  for (int attempt = 0; attempt < 16; ++attempt) {
    void* probe = VirtualAlloc(nullptr, size + align, MEM_RESERVE, PAGE_NOACCESS);
    if (!probe) return nullptr;
    const std::uintptr_t aligned = (reinterpret_cast<std::uintptr_t>(probe) + align - 1) & ~(align - 1);
    VirtualFree(probe, 0, MEM_RELEASE);
    if (void* p = VirtualAlloc(reinterpret_cast<void*>(aligned), size, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE))
      return p;
  }
  return nullptr;
}

void unmapPages(void* p, std::size_t) { VirtualFree(p, 0, MEM_RELEASE); }
#else
// Anonymous pages aligned to `align`, as huge pages where the system allows; nullptr when out of memory.
void* mapAligned(std::size_t size, std::size_t align) {
  void* raw = mmap(nullptr, size + align, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(raw);
  const std::uintptr_t aligned = (start + align - 1) & ~(align - 1);
  if (aligned > start) munmap(raw, aligned - start);
  const std::uintptr_t end = start + size + align;
  if (end > aligned + size) munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);  // a hint: fine if refused
  return reinterpret_cast<void*>(aligned);
}

void unmapPages(void* p, std::size_t size) { munmap(p, size); }
#endif

}  // namespace

// At the start of every block. The arena holds one count while it fills the block, every object one.
struct alignas(64) BulkArena::Block {
  std::atomic<std::int64_t> live{1};
};

BulkArena::Scope::Scope(BulkArena& arena) : _previous(tCurrent) { tCurrent = &arena; }
BulkArena::Scope::~Scope() { tCurrent = _previous; }

BulkArena* BulkArena::current() { return tCurrent; }

BulkArena::~BulkArena() {
  if (_block) release(_block);
}

void* BulkArena::allocate(std::size_t size, std::size_t align) {
  if (size > kMaxObjectSize || align > alignof(Block)) throw std::bad_alloc();
  _used = (_used + align - 1) & ~(align - 1);
  if (!_block || _used + size > kBlockSize) {
    void* mem = mapAligned(kBlockSize, kBlockSize);
    if (!mem) throw std::bad_alloc();
    if (_block) release(_block);
    _block = new (mem) Block;
    _used = sizeof(Block);
  }
  void* p = reinterpret_cast<char*>(_block) + _used;
  _used += size;
  _block->live.fetch_add(1, std::memory_order_relaxed);
  return p;
}

void BulkArena::deallocate(void* p) noexcept {
  release(reinterpret_cast<Block*>(reinterpret_cast<std::uintptr_t>(p) & ~(kBlockSize - 1)));
}

void BulkArena::release(Block* block) noexcept {
  if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1) {
    block->~Block();
    unmapPages(block, kBlockSize);
  }
}

FileBytes::FileBytes(std::size_t capacity) : _capacity(capacity) {
  if (capacity >= (std::size_t{1} << 20)) {
    _data = static_cast<char*>(mapAligned(capacity, BulkArena::kBlockSize));
    _mapped = _data != nullptr;
  }
  if (!_data) _data = static_cast<char*>(std::malloc(capacity ? capacity : 1));
  if (!_data) throw std::bad_alloc();
}

FileBytes::~FileBytes() {
  if (_mapped)
    unmapPages(_data, _capacity);
  else
    std::free(_data);
}

}  // namespace zemlora::quarn
