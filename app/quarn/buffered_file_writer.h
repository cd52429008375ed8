#pragma once

#include "quarn/file_system.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

namespace zemlora::quarn {

// Collects bytes and writes them to a file in large chunks (the compaction output).
class BufferedFileWriter {
public:
  static constexpr qsizetype kFlushThreshold = 64000;

  explicit BufferedFileWriter(FileHandle& file) : _file(file) {}

  // Writes out what it holds once that reaches the threshold.
  void write(QByteArrayView bytes);
  void flush();
  std::int64_t written() const { return _written; }

private:
  FileHandle& _file;
  QByteArray _builder;
  std::int64_t _written = 0;
};

}  // namespace zemlora::quarn
