// Whole box files as the store reads them at open: every valid frame loads, the first invalid
// one stops the parse, and nothing else may crash, hang or leak. The three ways of loading (all
// decoded at once; maps kept encoded; and that with the checks run ahead, as for large files)
// must agree on where the parse stops, on what fails, and on every loaded key and value.
#include "quarn/bulk_memory.h"
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/type_registry_impl.h"
#include "quarn/value_map.h"

#include <QByteArrayView>

#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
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

}  // namespace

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
  expectSame(eager, load([&](Keystore& ks) { return FrameHelper::framesFromFile(file, ks, registry); }));
  expectSame(eager, load([&](Keystore& ks) { return FrameHelper::framesFromFile(file, ks, registry, 0); }));
  return 0;
}
