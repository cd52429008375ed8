#pragma once

#include <QByteArrayView>

#include <cstdint>

namespace zemlora::quarn {

class Keystore;
class TypeRegistryImpl;

// Loads a whole data file's bytes into a keystore.
class FrameHelper {
public:
  // Inserts every valid frame (without events); returns -1 when all bytes were valid frames, else
  // where the first invalid frame starts. Throws when a frame with a right checksum cannot be decoded.
  static std::int64_t framesFromBytes(QByteArrayView bytes, Keystore& keystore, TypeRegistryImpl& registry);
};

}  // namespace zemlora::quarn
