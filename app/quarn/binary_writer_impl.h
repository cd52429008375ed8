#pragma once

#include "quarn/frame.h"
#include "quarn/key.h"
#include "quarn/value.h"

#include <QByteArrayView>

#include <cstdint>
#include <vector>

namespace zemlora::quarn {

class TypeRegistryImpl;

// Encodes frames, keys and values into one growing buffer (see docs/quarn.md for the bytes).
class BinaryWriterImpl {
public:
  // Small enough for the allocator's per-thread cache: most turns write one small frame.
  static constexpr std::size_t kInitialBufferSize = 512;

  explicit BinaryWriterImpl(const TypeRegistryImpl& registry);
  ~BinaryWriterImpl();
  BinaryWriterImpl(const BinaryWriterImpl&) = delete;
  BinaryWriterImpl& operator=(const BinaryWriterImpl&) = delete;

  // Encodes one frame and returns its length; the frame's length is not touched.
  std::int64_t writeFrame(const Frame& frame);
  void writeKey(const Key& key);
  void write(const Value& value);  // type byte and payload

  void writeByte(std::uint8_t b);
  void writeUint32(std::uint32_t v);
  void writeInt(std::int64_t v);  // as a double
  void writeDouble(double v);
  void writeBool(bool v);
  void writeString(const QString& text, bool writeByteCount = true);
  void writeByteList(const QByteArray& bytes);
  void writeIntList(const QList<std::int64_t>& list);
  void writeDoubleList(const QList<double>& list);
  void writeBoolList(const QList<bool>& list);
  void writeStringList(const QStringList& list);
  void writeList(const ValueList& list);
  void writeMap(const ValueMap& map);
  void writeQuarnList(const QuarnListImpl& list);
  void writeRaw(const std::uint8_t* bytes, std::size_t n);

  // The bytes written so far, without copying.
  QByteArrayView toBytes() const;
  std::size_t size() const { return _pos; }
  std::size_t capacity() const { return _capacity; }
  // Drops everything after `pos` (a batch that could not be encoded).
  void truncate(std::size_t pos) { _pos = pos; }

private:
  void reserve(std::size_t count);
  void writeCount(std::size_t n);
  // UTF-8 of the text at the write position; returns its byte count. Throws on a lone surrogate.
  std::size_t writeUtf8(QStringView text, const char* what);
  void writeValue(const Value& value, int depth);

  const TypeRegistryImpl& _registry;
  std::uint8_t* _buffer;  // malloc'ed, so that growing can use realloc
  std::size_t _capacity;
  std::size_t _pos = 0;
  int _depth = 0;
};

}  // namespace zemlora::quarn
