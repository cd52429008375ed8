/*
 * Slides a window over the file: loadBytes moves unread bytes to the front and fills the space
 * behind them, and viewBytes hands out bytes and steps past them. Call loadBytes first, because
 * viewBytes does not check how much is held.
 */
#include "quarn/buffered_file_reader.h"

#include <cstring>

namespace zemlora::quarn {

std::size_t BufferedFileReader::loadBytes(std::size_t n) {
  const std::size_t remaining = _bufferSize - _bufferOffset;
  if (remaining >= n) return remaining;
  if (_buffer.size() < n) {
    std::vector<std::uint8_t> bigger(n);
    std::memcpy(bigger.data(), _buffer.data() + _bufferOffset, remaining);
    _buffer.swap(bigger);
  } else {
    std::memmove(_buffer.data(), _buffer.data() + _bufferOffset, remaining);
  }
  _bufferOffset = 0;
  const std::size_t read = _file.readAt(_buffer.data() + remaining, _buffer.size() - remaining, _fileOffset);
  _bufferSize = remaining + read;
  _fileOffset += static_cast<std::int64_t>(read);
  return _bufferSize;
}

// The view points into the buffer, so it is valid only until the next loadBytes.
QByteArrayView BufferedFileReader::viewBytes(std::size_t n) {
  QByteArrayView v(reinterpret_cast<const char*>(_buffer.data() + _bufferOffset), static_cast<qsizetype>(n));
  _bufferOffset += n;
  return v;
}

}  // namespace zemlora::quarn
