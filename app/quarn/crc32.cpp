#include "quarn/crc32.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace zemlora::quarn {

std::uint32_t Crc32::compute(const std::uint8_t* bytes, std::size_t offset, std::size_t length) {
  uLong crc = crc32(0L, Z_NULL, 0);
  const std::uint8_t* p = bytes + offset;
  while (length > 0) {
    const auto n = static_cast<uInt>(std::min<std::size_t>(length, std::numeric_limits<uInt>::max()));
    crc = crc32(crc, p, n);
    p += n;
    length -= n;
  }
  return static_cast<std::uint32_t>(crc);
}

}  // namespace zemlora::quarn
