#include "quarn/frame_helper.h"

#include "quarn/binary_reader_impl.h"
#include "quarn/keystore.h"

namespace zemlora::quarn {

std::int64_t FrameHelper::framesFromBytes(QByteArrayView bytes, Keystore& keystore, TypeRegistryImpl& registry) {
  BinaryReaderImpl reader(bytes, registry);
  while (reader.position() < bytes.size()) {
    const std::int64_t start = reader.position();
    FramePtr frame = reader.readFrame(start);
    if (!frame) return start;
    keystore.insert(frame, false);
  }
  return -1;
}

}  // namespace zemlora::quarn
