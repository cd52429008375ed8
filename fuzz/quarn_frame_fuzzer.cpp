// Whole box files as the store reads them at open: every valid frame loads, the first invalid
// one stops the parse, and nothing else may crash, hang or leak. The three ways of loading (all
// decoded at once; maps kept encoded; and that with the checks run ahead, as for large files)
// must agree on where the parse stops, on what fails, and on every loaded key and value.
// The mutator reseals checksums after mutating, so most inputs get past them to the decoders, and
// can repeat frames; a fourth load checks a few frames per slice, so even small inputs span
// several slices and reach the loader's helper threads.
#include "quarn/bulk_memory.h"
#include "quarn/crc32.h"
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/type_registry_impl.h"
#include "quarn/value_map.h"

#include <QByteArrayView>
#include <QtEndian>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace zemlora::quarn;

struct Registry : TypeRegistryImpl {
  Registry() { registerDefaultAdapters(); }
};

struct Outcome {
  std::int64_t bad = 0;
  std::string error;  // empty when the parse did not throw
  std::vector<FramePtr> frames;
};

template <typename Load>
Outcome load(Load&& parse) {
  Outcome o;
  Keystore keystore;
  try {
    o.bad = parse(keystore);
    o.frames = keystore.frames();
  } catch (const std::exception& e) {
    o.error = e.what();
  }
  return o;
}

void expectSame(const Outcome& a, const Outcome& b) {
  if (a.error != b.error || (a.error.empty() && a.bad != b.bad) || a.frames.size() != b.frames.size())
    __builtin_trap();
  for (std::size_t i = 0; i < a.frames.size(); ++i) {
    // The size first: an encoded map knows it before it is decoded.
    if (a.frames[i]->value.toMap().size() != b.frames[i]->value.toMap().size()) __builtin_trap();
    if (!a.frames[i]->sameAs(*b.frames[i]) || a.frames[i]->offset != b.frames[i]->offset) __builtin_trap();
  }
}

constexpr std::size_t kSmallSlice = 3;  // frames per slice in the fourth load

// Where each frame whose length field fits starts, in order.
std::vector<std::size_t> frameStarts(const std::uint8_t* data, std::size_t size) {
  std::vector<std::size_t> starts;
  std::size_t pos = 0;
  while (size - pos >= 4) {
    const std::size_t length = qFromLittleEndian<std::uint32_t>(data + pos);
    if (length < 8 || size - pos < length) break;
    starts.push_back(pos);
    pos += length;
  }
  return starts;
}

// Rewrites every frame's checksum, except (now and then) from one frame on, so that damaged
// frames are still seen. A last length field that overruns the input is sometimes fitted to it.
void reseal(std::uint8_t* data, std::size_t size, std::minstd_rand& rng) {
  std::size_t pos = 0;
  const bool leaveOneBad = rng() % 8 == 0;
  while (size - pos >= 8) {
    std::size_t length = qFromLittleEndian<std::uint32_t>(data + pos);
    if (length < 8 || size - pos < length) {
      if (rng() % 2 == 0) return;
      length = size - pos;
      qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(length), data + pos);
    }
    if (leaveOneBad && rng() % 4 == 0) return;
    const std::uint32_t crc = Crc32::compute(data, pos, length - 4);
    qToLittleEndian<std::uint32_t>(crc, data + pos + length - 4);
    pos += length;
  }
}

// How far the inputs got, printed at exit: fuzz/run.sh fails a run whose inputs never get past
// the checksums or never fill several slices.
struct Reach {
  unsigned long inputs = 0, pastChecksums = 0, severalSlices = 0;
  ~Reach() {
    std::fprintf(stderr, "frame fuzzer reach: %lu inputs, %lu past the checksums, %lu over several slices\n", inputs,
                 pastChecksums, severalSlices);
  }
};
Reach reach;

}  // namespace

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  std::minstd_rand rng(seed);
  const std::vector<std::size_t> starts = frameStarts(data, size);
  switch (starts.empty() ? 0 : rng() % 4) {
    case 0:  // anywhere, lengths included
      size = LLVMFuzzerMutate(data, size, maxSize);
      break;
    case 1: {  // inside one frame (key and value), which keeps its place in the chain
      const std::size_t at = starts[rng() % starts.size()];
      const std::size_t length = qFromLittleEndian<std::uint32_t>(data + at);
      const std::size_t room = maxSize - size + length - 8;
      std::vector<std::uint8_t> body(data + at + 4, data + at + length - 4);
      body.resize(std::max(body.size(), std::min<std::size_t>(room, body.size() + 64)));
      if (body.empty()) break;
      std::size_t n = 1;
      if (length > 8) {
        n = LLVMFuzzerMutate(body.data(), length - 8, body.size());
      } else {
        body[0] = static_cast<std::uint8_t>(rng());
      }
      std::vector<std::uint8_t> rest(data + at + length, data + size);
      qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(n + 8), data + at);
      std::memcpy(data + at + 4, body.data(), n);
      if (!rest.empty()) std::memcpy(data + at + 8 + n, rest.data(), rest.size());
      size = at + 8 + n + rest.size();
      break;
    }
    case 2: {  // repeat a run of frames, so the file spans many slices (and replaces keys)
      const std::size_t from = starts[rng() % starts.size()];
      const std::size_t to = starts.back() + qFromLittleEndian<std::uint32_t>(data + starts.back());
      const std::size_t run = std::min(to - from, std::size_t{1} + rng() % (to - from));
      std::vector<std::uint8_t> copy(data + from, data + from + run);
      for (unsigned times = 1 + rng() % 16; times > 0 && size + run <= maxSize; --times) {
        std::memmove(data + to + run, data + to, size - to);
        std::memcpy(data + to, copy.data(), run);
        size += run;
      }
      break;
    }
    default:  // plain bytes, checksums left as they come
      return LLVMFuzzerMutate(data, size, maxSize);
  }
  reseal(data, size, rng);
  return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Registry registry;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  auto file = std::make_shared<FileBytes>(size);
  if (size) std::memcpy(file->data(), data, size);
  file->setSize(size);

  const Outcome eager = load([&](Keystore& ks) { return FrameHelper::framesFromBytes(bytes, ks, registry); });
  if (eager.error.empty()) {
    if (eager.bad < -1 || eager.bad > static_cast<std::int64_t>(size)) __builtin_trap();
    // Loaded frames lie inside the file, one after another.
    for (const auto& f : eager.frames)
      if (f->offset < 0 || f->length < 8 || f->offset + f->length > static_cast<std::int64_t>(size)) __builtin_trap();
  }
  ++reach.inputs;
  if (size > 0 && (eager.bad != 0 || !eager.error.empty())) {
    ++reach.pastChecksums;
    // Frames with a right checksum, before the first that is not.
    const auto starts = frameStarts(data, size);
    const auto good = eager.bad < 0 ? starts.size()
                                    : static_cast<std::size_t>(std::lower_bound(starts.begin(), starts.end(),
                                                                                static_cast<std::size_t>(eager.bad)) -
                                                               starts.begin());
    if (good > kSmallSlice) ++reach.severalSlices;
  }
  expectSame(eager, load([&](Keystore& ks) { return FrameHelper::framesFromFile(file, ks, registry); }));
  expectSame(eager, load([&](Keystore& ks) { return FrameHelper::framesFromFile(file, ks, registry, 0); }));
  expectSame(eager, load([&](Keystore& ks) { return FrameHelper::framesFromFile(file, ks, registry, 0, kSmallSlice); }));
  return 0;
}
