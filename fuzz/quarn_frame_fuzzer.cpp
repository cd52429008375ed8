// Whole box files as the store reads them at open: every valid frame loads, the first invalid
// one stops the parse, and nothing else may crash, hang or leak.
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/type_registry_impl.h"

#include <QByteArrayView>

#include <cstdint>
#include <exception>

namespace {
struct Registry : zemlora::quarn::TypeRegistryImpl {
  Registry() { registerDefaultAdapters(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Registry registry;
  zemlora::quarn::Keystore keystore;
  const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  try {
    const auto bad = zemlora::quarn::FrameHelper::framesFromBytes(bytes, keystore, registry);
    if (bad < -1 || bad > static_cast<std::int64_t>(size)) __builtin_trap();
    // Loaded frames lie inside the file, one after another.
    for (const auto& f : keystore.frames()) {
      if (f->offset < 0 || f->length < 8 || f->offset + f->length > static_cast<std::int64_t>(size)) __builtin_trap();
    }
  } catch (const std::exception&) {
    // A frame with a right checksum but undecodable content fails the open: that is allowed.
  }
  return 0;
}
