#include "quarn/crc32.h"

#include <libdeflate.h>

namespace zemlora::quarn {

// libdeflate computes the same CRC-32 as zlib, with carry-less multiplication where the CPU has
// it: about ten times faster, which matters because opening a box checks every frame.
std::uint32_t Crc32::compute(const std::uint8_t* bytes, std::size_t offset, std::size_t length) {
  return libdeflate_crc32(0, bytes + offset, length);
}

}  // namespace zemlora::quarn
