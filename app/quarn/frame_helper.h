#pragma once

#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace zemlora::quarn {

class FileBytes;
class Keystore;
class TypeRegistryImpl;

// Loads a whole data file's bytes into a keystore.
class FrameHelper {
public:
  // From this file size on, loading takes its objects from bulk memory (a small box would waste it).
  static constexpr std::int64_t kBulkFrom = std::int64_t{1} << 20;
  // Frames a checking thread takes at a time.
  static constexpr std::size_t kSliceFrames = 2048;

  // Inserts every valid frame (without events); returns -1 when all bytes were valid frames, else
  // where the first invalid frame starts. Throws when a frame with a right checksum cannot be decoded.
  static std::int64_t framesFromBytes(QByteArrayView bytes, Keystore& keystore, TypeRegistryImpl& registry);
  // The same for a box being opened: small maps stay encoded and keep `file` alive until decoded.
  // From `bulkFrom` bytes on, frames are checked on several threads (`sliceFrames` at a time) and
  // kept in bulk memory.
  static std::int64_t framesFromFile(std::shared_ptr<const FileBytes> file, Keystore& keystore,
                                     TypeRegistryImpl& registry, std::int64_t bulkFrom = kBulkFrom,
                                     std::size_t sliceFrames = kSliceFrames);
};

}  // namespace zemlora::quarn
