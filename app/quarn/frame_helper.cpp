#include "quarn/frame_helper.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/bulk_memory.h"
#include "quarn/keystore.h"

#include <QtEndian>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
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

enum Check : std::uint8_t { BadChecksum, Decode, StaysEncoded };

// Checksums and value checks of different frames need nothing from each other, so a large file
// is checked a slice at a time on a few threads while this thread puts the checked frames into
// the index, in file order.
class ParallelCheck {
public:
  ParallelCheck(QByteArrayView bytes, const std::vector<std::int64_t>& starts, TypeRegistryImpl& registry)
      : _bytes(bytes), _starts(starts), _registry(registry), _checks(starts.size(), BadChecksum),
        _slices((starts.size() + kSlice - 1) / kSlice), _states(_slices) {
    constexpr unsigned kMaxHelpers = 3;
    const unsigned helpers = std::min(std::thread::hardware_concurrency(), kMaxHelpers + 1);
    for (unsigned i = 1; i < helpers && i < _slices; ++i) {
      try {
        _helpers.emplace_back([this] { help(); });
      } catch (const std::exception&) {
        break;  // no thread to be had: fewer helpers, or none
      }
    }
  }
  ~ParallelCheck() {
    _stop.store(true);
    for (auto& t : _helpers) t.join();
  }

  // Frame i's check, once its slice has been checked (by this thread if no helper has started it).
  Check at(std::size_t i) {
    const std::size_t slice = i / kSlice;
    auto& state = _states[slice];
    int expected = Free;
    if (state.load(std::memory_order_acquire) != Done) {
      if (state.compare_exchange_strong(expected, Taken, std::memory_order_acquire)) {
        checkSlice(slice);
      } else {
        while (state.load(std::memory_order_acquire) != Done) state.wait(Taken, std::memory_order_acquire);
      }
    }
    return static_cast<Check>(_checks[i]);
  }

private:
  static constexpr std::size_t kSlice = 2048;
  enum State : int { Free, Taken, Done };

  void help() {
    for (;;) {
      const std::size_t slice = _next.fetch_add(1, std::memory_order_relaxed);
      if (slice >= _slices || _stop.load(std::memory_order_relaxed)) return;
      int expected = Free;
      if (_states[slice].compare_exchange_strong(expected, Taken, std::memory_order_acquire)) checkSlice(slice);
    }
  }

  void checkSlice(std::size_t slice) noexcept {
    const std::size_t from = slice * kSlice;
    const std::size_t to = std::min(_starts.size(), from + kSlice);
    try {
      BinaryReaderImpl reader(_bytes, _registry);
      for (std::size_t i = from; i < to; ++i) {
        const std::int64_t length = reader.validFrameLength(_starts[i]);
        if (length >= 0) _checks[i] = reader.valueStaysEncoded(_starts[i], length) ? StaysEncoded : Decode;
      }
    } catch (const std::exception&) {
      // No memory for a reader: these frames are checked again as they are decoded.
      for (std::size_t i = from; i < to; ++i) _checks[i] = Decode;
    }
    _states[slice].store(Done, std::memory_order_release);
    _states[slice].notify_all();
  }

  QByteArrayView _bytes;
  const std::vector<std::int64_t>& _starts;
  TypeRegistryImpl& _registry;
  std::vector<std::uint8_t> _checks;
  const std::size_t _slices;
  std::vector<std::atomic<int>> _states;
  std::atomic<std::size_t> _next{0};
  std::atomic<bool> _stop{false};
  std::vector<std::thread> _helpers;
};

}  // namespace

std::int64_t FrameHelper::framesFromBytes(QByteArrayView bytes, Keystore& keystore, TypeRegistryImpl& registry) {
  BinaryReaderImpl reader(bytes, registry);
  return loadFrames(reader, bytes.size(), keystore);
}

std::int64_t FrameHelper::framesFromFile(std::shared_ptr<const FileBytes> file, Keystore& keystore,
                                         TypeRegistryImpl& registry, std::int64_t bulkFrom) {
  const std::int64_t size = file->size();
  const QByteArrayView bytes = file->view();
  BinaryReaderImpl reader(std::move(file), registry);
  if (size < bulkFrom) return loadFrames(reader, size, keystore);

  std::int64_t end = 0;
  const std::vector<std::int64_t> starts = frameStarts(bytes, end);
  ParallelCheck checks(bytes, starts, registry);
  // A large file makes frames and index nodes by the thousand: take them from large blocks.
  BulkArena arena;
  BulkArena::Scope scope(arena);
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const Check check = checks.at(i);
    if (check == BadChecksum) return starts[i];
    const std::int64_t length = qFromLittleEndian<std::uint32_t>(bytes.data() + starts[i]);
    keystore.insert(reader.decodeFrame(starts[i], length, check == StaysEncoded), false);
  }
  return end == size ? -1 : end;
}

}  // namespace zemlora::quarn
