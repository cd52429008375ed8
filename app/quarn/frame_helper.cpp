#include "quarn/frame_helper.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/bulk_memory.h"
#include "quarn/keystore.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zemlora::quarn {

namespace {

std::int64_t loadFrames(BinaryReaderImpl& reader, std::int64_t size, Keystore& keystore) {
  while (reader.position() < size) {
    const std::int64_t start = reader.position();
    FramePtr frame = reader.readFrame(start);
    if (!frame) return start;
    keystore.insert(frame, false);
  }
  return -1;
}

// Where each frame starts, up to the first whose length field cannot be right; and where that
// run of frames ends.
std::vector<std::int64_t> frameStarts(QByteArrayView bytes, std::int64_t& end) {
  std::vector<std::int64_t> starts;
  starts.reserve(static_cast<std::size_t>(bytes.size() / 64));  // a guess; frames are rarely smaller
  const auto* p = reinterpret_cast<const std::uint8_t*>(bytes.data());
  std::int64_t pos = 0;
  while (bytes.size() - pos >= 4) {
    const std::int64_t length = qFromLittleEndian<std::uint32_t>(p + pos);
    if (length < 8 || bytes.size() - pos < length) break;
    starts.push_back(pos);
    pos += length;
  }
  end = pos;
  return starts;
}

enum Check : std::uint8_t { BadChecksum, Decode, Built };

// Frames need nothing from each other until they go into the index, so a large file is checked
// and its frames built a slice at a time on a few threads, while this thread puts the built frames
// into the index in file order. Frames that need the registry (adapter types, reference lists)
// or fail to decode are left to this thread, which then reports the fault in file order.
class ParallelLoad {
public:
  ParallelLoad(const std::shared_ptr<const FileBytes>& file, const std::vector<std::int64_t>& starts,
               TypeRegistryImpl& registry, std::size_t slice)
      : _file(file), _starts(starts), _registry(registry), _sliceFrames(std::max<std::size_t>(1, slice)),
        _checks(starts.size(), BadChecksum), _frames(starts.size()), _slices((starts.size() + _sliceFrames - 1) / _sliceFrames),
        _states(_slices) {
    constexpr unsigned kMaxHelpers = 3;
    const unsigned threads = std::min(std::thread::hardware_concurrency(), kMaxHelpers + 1);
    for (unsigned i = 1; i < threads && i < _slices; ++i) {
      try {
        _helpers.emplace_back([this] { help(); });
      } catch (const std::exception&) {
        break;  // no thread to be had: fewer helpers, or none
      }
    }
  }
  ~ParallelLoad() {
    _stop.store(true);
    for (auto& t : _helpers) t.join();
  }

  // Frame i's check, once its slice is done (by this thread if no helper has started it).
  Check at(std::size_t i) {
    const std::size_t slice = i / _sliceFrames;
    auto& state = _states[slice];
    if (state.load(std::memory_order_acquire) != Done) {
      int expected = Free;
      if (state.compare_exchange_strong(expected, Taken, std::memory_order_acquire)) {
        loadSlice(slice);
      } else {
        // A mutex and condition rather than atomic wait: libstdc++'s atomic wait can miss a wake-up
        // where it has no futex (the Windows build hung here under load).
        std::unique_lock lock(_doneMutex);
        _sliceDone.wait(lock, [&state] { return state.load(std::memory_order_acquire) == Done; });
      }
    }
    return static_cast<Check>(_checks[i]);
  }
  FramePtr take(std::size_t i) { return std::move(_frames[i]); }

private:
  enum State : int { Free, Taken, Done };

  void help() {
    // One arena per thread, not per slice: every arena leaves its last block part empty.
    BulkArena arena;
    BulkArena::Scope scope(arena);
    for (;;) {
      const std::size_t slice = _next.fetch_add(1, std::memory_order_relaxed);
      if (slice >= _slices || _stop.load(std::memory_order_relaxed)) return;
      int expected = Free;
      if (_states[slice].compare_exchange_strong(expected, Taken, std::memory_order_acquire)) loadSlice(slice);
    }
  }

  void loadSlice(std::size_t slice) noexcept {
    const std::size_t from = slice * _sliceFrames;
    const std::size_t to = std::min(_starts.size(), from + _sliceFrames);
    try {
      // A reference of the slice's own to the file bytes: the maps of different slices then count
      // their references on different counters instead of fighting over one.
      std::shared_ptr<const FileBytes> file(_file.get(), [keep = _file](const FileBytes*) {});
      BinaryReaderImpl reader(std::move(file), _registry);
      for (std::size_t i = from; i < to; ++i) {
        const std::int64_t length = reader.validFrameLength(_starts[i]);
        if (length < 0) continue;
        _checks[i] = Decode;
        if (reader.valueStaysEncoded(_starts[i], length)) {
          _frames[i] = reader.decodeFrame(_starts[i], length, true);
          _checks[i] = Built;
        }
      }
    } catch (const std::exception&) {
      // Out of memory here: this thread's loop decodes (and checks) what is not built.
      for (std::size_t i = from; i < to; ++i)
        if (_checks[i] != Built) _checks[i] = Decode;
    }
    {
      std::lock_guard lock(_doneMutex);
      _states[slice].store(Done, std::memory_order_release);
    }
    _sliceDone.notify_all();
  }

  const std::shared_ptr<const FileBytes>& _file;
  const std::vector<std::int64_t>& _starts;
  TypeRegistryImpl& _registry;
  const std::size_t _sliceFrames;
  std::vector<std::uint8_t> _checks;
  std::vector<FramePtr> _frames;
  const std::size_t _slices;
  std::vector<std::atomic<int>> _states;
  std::atomic<std::size_t> _next{0};
  std::atomic<bool> _stop{false};
  std::mutex _doneMutex;
  std::condition_variable _sliceDone;
  std::vector<std::thread> _helpers;
};

}  // namespace

std::int64_t FrameHelper::framesFromBytes(QByteArrayView bytes, Keystore& keystore, TypeRegistryImpl& registry) {
  BinaryReaderImpl reader(bytes, registry);
  return loadFrames(reader, bytes.size(), keystore);
}

std::int64_t FrameHelper::framesFromFile(std::shared_ptr<const FileBytes> file, Keystore& keystore,
                                         TypeRegistryImpl& registry, std::int64_t bulkFrom,
                                         std::size_t sliceFrames) {
  const std::int64_t size = file->size();
  const QByteArrayView bytes = file->view();
  if (size < bulkFrom) {
    BinaryReaderImpl reader(std::move(file), registry);
    return loadFrames(reader, size, keystore);
  }

  std::int64_t end = 0;
  const std::vector<std::int64_t> starts = frameStarts(bytes, end);
  BinaryReaderImpl reader(file, registry);
  // Frames, index nodes and maps come by the thousand: take them from large blocks (also for the
  // slices this thread builds).
  BulkArena arena;
  BulkArena::Scope scope(arena);
  ParallelLoad load(file, starts, registry, sliceFrames);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    switch (load.at(i)) {
      case BadChecksum: return starts[i];
      case Built: keystore.insert(load.take(i), false); break;
      case Decode: {
        const std::int64_t length = qFromLittleEndian<std::uint32_t>(bytes.data() + starts[i]);
        keystore.insert(reader.decodeFrame(starts[i], length), false);
        break;
      }
    }
  }
  return end == size ? -1 : end;
}

}  // namespace zemlora::quarn
