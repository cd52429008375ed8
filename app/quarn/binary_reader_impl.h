#pragma once

#include "quarn/frame.h"
#include "quarn/key.h"
#include "quarn/value.h"

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <memory>

namespace zemlora::quarn {

class FileBytes;
class TypeRegistryImpl;

// Decodes frames, keys and values from bytes that may be damaged or hostile: every read is
// bounds-checked ("Not enough bytes available." as std::out_of_range), counts are checked against
// the bytes left before anything is allocated, and nesting is bounded.
class BinaryReaderImpl {
public:
  BinaryReaderImpl(QByteArrayView bytes, TypeRegistryImpl& registry);
  // Reads a whole box file. Frames whose value is a small map of text keys keep that map encoded
  // (it refers to `file`) after checking that it decodes.
  BinaryReaderImpl(std::shared_ptr<const FileBytes> file, TypeRegistryImpl& registry);

  // Decodes a map that ValueMap::encoded kept: `bytes` start at its type byte.
  static ValueMap decodeEncodedMap(QByteArrayView bytes);

  // The frame at `start` (the read position), or nullptr when the bytes there are not a valid
  // frame. Throws when a frame with a right checksum cannot be decoded.
  FramePtr readFrame(std::int64_t start);
  // The length of the frame at `start` when it is valid (length in range, right checksum), else -1.
  std::int64_t validFrameLength(std::int64_t start) const;
  // Decodes the frame at `start` that validFrameLength accepted; throws when it cannot be decoded.
  // `staysEncoded`: valueStaysEncoded said so for this frame, so its map is not checked again.
  FramePtr decodeFrame(std::int64_t start, std::int64_t length, bool staysEncoded = false);
  // Whether the value of the frame at `start` (checksum right) is a map that a reader of the whole
  // file keeps encoded, checked completely. Never throws: decodeFrame reports any fault. Readers
  // of the same bytes may run this on several threads at once.
  bool valueStaysEncoded(std::int64_t start, std::int64_t length);

  Key readKey();
  Value read();
  std::uint8_t readByte();
  std::uint32_t readUint32();
  double readDouble();
  std::int64_t readInt();  // a double, fraction cut off, saturated to 64 bits
  std::int64_t readMillis();  // a date-time's milliseconds, range-checked
  bool readBool();
  QString readString();
  QString readString(std::uint32_t byteCount);
  QByteArray readByteList();
  QList<std::int64_t> readIntList();
  QList<double> readDoubleList();
  QList<bool> readBoolList();
  QStringList readStringList();
  ValueList readList();
  ValueMap readMap();
  QuarnListImpl readQuarnList();
  QByteArrayView viewBytes(std::size_t n);

  std::int64_t position() const { return _pos; }
  std::int64_t availableBytes() const { return _limit - _pos; }
  void limitAvailableBytes(std::int64_t n) { _limit = _pos + n; }
  void resetLimit() { _limit = _length; }

  // Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
  static bool decodeUtf8(const std::uint8_t* p, std::size_t n, QString& out);
  static bool isValidUtf8(const std::uint8_t* p, std::size_t n);

private:
  static constexpr std::uint32_t kMaxEncodedMapEntries = 16;

  void require(std::int64_t n) const;
  QString readMapKeyText();
  Value readValue(int depth);
  std::int64_t walkEncodedMap();
  Value encodedMapValue(std::int64_t start, std::uint32_t count) const;
  bool readEncodedMap(Value& out);
  bool skipValue(int depth);
  void skipText(std::uint32_t byteCount);

  std::shared_ptr<const FileBytes> _file;  // set when reading a whole box file
  const std::uint8_t* _bytes;
  std::int64_t _length;
  TypeRegistryImpl& _registry;
  std::int64_t _limit;
  std::int64_t _pos = 0;
  int _depth = 0;

  static constexpr std::uint32_t kMaxSharedKeyBytes = 32;
  struct SharedKey {
    QByteArray bytes;
    QString text;
  };
  std::array<SharedKey, 64> _sharedKeys;
};

}  // namespace zemlora::quarn
