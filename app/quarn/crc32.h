#pragma once

#include <cstddef>
#include <cstdint>

namespace zemlora::quarn {

// CRC-32/ISO-HDLC (zlib's), the frames' checksum.
class Crc32 {
public:
  static std::uint32_t compute(const std::uint8_t* bytes, std::size_t offset, std::size_t length);
};

}  // namespace zemlora::quarn
