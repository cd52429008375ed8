/*
 * Gathers bytes in memory and writes them at a running offset; a tail below the threshold needs a
 * final flush().
 */
#include "quarn/buffered_file_writer.h"

namespace zemlora::quarn {

void BufferedFileWriter::write(QByteArrayView bytes) {
  _builder.append(bytes);
  if (_builder.size() >= kFlushThreshold) flush();
}

void BufferedFileWriter::flush() {
  if (_builder.isEmpty()) return;
  _file.writeAt(_builder.constData(), static_cast<std::size_t>(_builder.size()), _written);
  _written += _builder.size();
  _builder.clear();
}

}  // namespace zemlora::quarn
