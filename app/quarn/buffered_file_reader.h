#pragma once

#include "quarn/file_system.h"

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace zemlora::quarn {

// Streams a file from its start through one buffer (the compaction input).
class BufferedFileReader {
public:
  static constexpr std::size_t kDefaultBufferSize = 64000;

  explicit BufferedFileReader(FileHandle& file, std::size_t bufferSize = kDefaultBufferSize)
      : _file(file), _buffer(bufferSize) {}

  // Makes at least n bytes available if the file has them; returns how many are held.
  std::size_t loadBytes(std::size_t n);
  std::size_t remainingInBuffer() const { return _bufferSize - _bufferOffset; }
  QByteArrayView viewBytes(std::size_t n);
  void skip(std::size_t n) { _bufferOffset += n; }
  std::int64_t position() const {
    return _fileOffset - static_cast<std::int64_t>(_bufferSize - _bufferOffset);
  }

private:
  FileHandle& _file;
  std::vector<std::uint8_t> _buffer;
  std::size_t _bufferSize = 0;
  std::size_t _bufferOffset = 0;
  std::int64_t _fileOffset = 0;
};

}  // namespace zemlora::quarn
