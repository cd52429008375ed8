// Single values from hostile bytes: decoding never crashes, and whatever decodes encodes again
// to bytes that decode to the same value.
#include "quarn/binary_reader_impl.h"
#include "quarn/binary_writer_impl.h"
#include "quarn/type_registry_impl.h"

#include <QByteArrayView>

#include <cstdint>
#include <exception>

namespace {
struct Registry : zemlora::quarn::TypeRegistryImpl {
  Registry() { registerDefaultAdapters(); }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zemlora::quarn;
  static Registry registry;
  Value value;
  try {
    BinaryReaderImpl reader(QByteArrayView(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), registry);
    value = reader.read();
  } catch (const std::exception&) {
    return 0;
  }
  BinaryWriterImpl writer(registry);
  writer.write(value);  // anything the reader accepts, the writer can hold
  BinaryReaderImpl again(writer.toBytes(), registry);
  if (!(again.read() == value)) __builtin_trap();
  return 0;
}
