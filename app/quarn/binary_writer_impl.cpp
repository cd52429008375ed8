/*
 * Encodes keys, values and whole frames into one growing buffer, in the layout that
 * BinaryReaderImpl reads. Lengths that are known only after encoding are written as a placeholder
 * and filled in afterwards, by offset, because the buffer may move while it grows. A frame is
 * closed by setting its length first and then adding the checksum, which covers that length.
 * Nested values pass through writeValue, which tracks the depth and hands types it does not know
 * to an adapter that writes into the same buffer.
 */
#include "quarn/binary_writer_impl.h"

#include "quarn/crc32.h"
#include "quarn/quarn_error.h"
#include "quarn/quarn_list_impl.h"
#include "quarn/type_registry_impl.h"
#include "quarn/value_checker.h"
#include "quarn/value_map.h"

#include <QtEndian>

#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>
#include <limits>

namespace zemlora::quarn {

namespace {
constexpr std::size_t kMaxU32 = std::numeric_limits<std::uint32_t>::max();
}

BinaryWriterImpl::BinaryWriterImpl(const TypeRegistryImpl& registry)
    : _registry(registry), _buffer(static_cast<std::uint8_t*>(std::malloc(kInitialBufferSize))),
      _capacity(kInitialBufferSize) {
  // The memory comes from malloc so that reserve can use realloc; the destructor must therefore
  // use free.
  if (!_buffer) throw std::bad_alloc();
}

BinaryWriterImpl::~BinaryWriterImpl() { std::free(_buffer); }

void BinaryWriterImpl::reserve(std::size_t count) {
  // _pos never exceeds _capacity, so the subtraction cannot wrap.
  if (_capacity - _pos >= count) return;
  // The smallest power of two that holds twice what the buffer must then hold. realloc moves
  // large buffers by remapping their pages instead of copying them.
  const std::size_t newSize = std::bit_ceil(2 * (_pos + count));
  // With 100 bytes written and 50 wanted, 2 * 150 = 300 rounds up to 512. If realloc fails, the
  // old block is still valid and _buffer still owns it. If it succeeds, earlier pointers into the
  // buffer may dangle.
  auto* bigger = static_cast<std::uint8_t*>(std::realloc(_buffer, newSize));
  if (!bigger) throw std::bad_alloc();
  _buffer = bigger;
  _capacity = newSize;
}

// The view is not a copy: a later write may move the buffer and leave it dangling.
QByteArrayView BinaryWriterImpl::toBytes() const {
  return QByteArrayView(reinterpret_cast<const char*>(_buffer), static_cast<qsizetype>(_pos));
}

void BinaryWriterImpl::writeRaw(const std::uint8_t* bytes, std::size_t n) {
  if (n == 0) return;
  // The source must not lie in this buffer, since growing may move it before the copy.
  reserve(n);
  std::memcpy(_buffer + _pos, bytes, n);
  _pos += n;
}

void BinaryWriterImpl::writeByte(std::uint8_t b) {
  reserve(1);
  _buffer[_pos++] = b;
}

void BinaryWriterImpl::writeUint32(std::uint32_t v) {
  reserve(4);
  qToLittleEndian(v, _buffer + _pos);
  _pos += 4;
}

void BinaryWriterImpl::writeCount(std::size_t n) {
  if (n > kMaxU32) throw QuarnError("A list or map may hold at most 4294967295 elements.");
  writeUint32(static_cast<std::uint32_t>(n));
}

void BinaryWriterImpl::writeDouble(double v) {
  reserve(8);
  std::uint64_t bits;
  std::memcpy(&bits, &v, 8);
  qToLittleEndian(bits, _buffer + _pos);
  _pos += 8;
}

// Integers are stored as doubles, which hold whole numbers exactly up to 2^53 in magnitude.
void BinaryWriterImpl::writeInt(std::int64_t v) { writeDouble(static_cast<double>(v)); }

void BinaryWriterImpl::writeBool(bool v) { writeByte(v ? 1 : 0); }

std::size_t BinaryWriterImpl::writeUtf8(QStringView text, const char* what) {
  const auto* p = reinterpret_cast<const char16_t*>(text.data());
  const auto n = static_cast<std::size_t>(text.size());
  reserve(3 * n);  // a unit gives at most 3 bytes, a surrogate pair 4
  // This pointer is taken after the reserve and stays good because nothing in the loop grows the
  // buffer.
  std::uint8_t* o = _buffer + _pos;
  std::size_t w = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint32_t c = p[i];
    if (c < 0x80) {
      o[w++] = static_cast<std::uint8_t>(c);
    } else if (c < 0x800) {
      o[w++] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
      o[w++] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // Three cases are refused: a low surrogate without a high one before it, a high one at the
      // end of the text, and a high one followed by something else.
      if (c > 0xDBFF || i + 1 >= n || p[i + 1] < 0xDC00 || p[i + 1] > 0xDFFF) {
        ValueChecker::checkText(text.toString(), what);  // throws with the reason
        throw QuarnError("A text contains a lone surrogate.");
      }
      // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, written as F0 9F 98 80. The ++i
      // consumes the low half.
      const std::uint32_t cp = 0x10000 + ((c - 0xD800) << 10) + (p[++i] - 0xDC00u);
      o[w++] = static_cast<std::uint8_t>(0xF0 | (cp >> 18));
      o[w++] = static_cast<std::uint8_t>(0x80 | ((cp >> 12) & 0x3F));
      o[w++] = static_cast<std::uint8_t>(0x80 | ((cp >> 6) & 0x3F));
      o[w++] = static_cast<std::uint8_t>(0x80 | (cp & 0x3F));
    } else {
      o[w++] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
      o[w++] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
      o[w++] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
    }
  }
  // The position moves only once the whole text is encoded, so a refused text adds none of its
  // bytes.
  _pos += w;
  return w;
}

void BinaryWriterImpl::writeString(const QString& text, bool writeByteCount) {
  if (!writeByteCount) {
    writeUtf8(text, "A text");
    return;
  }
  // The count is in bytes and known only after encoding, so a zero holds its place.
  writeUint32(0);
  // Kept as an offset because writeUtf8 may move the buffer.
  const std::size_t countAt = _pos - 4;
  const std::size_t n = writeUtf8(text, "A text");
  if (n > kMaxU32) {
    _pos = countAt;
    writeCount(n);  // throws
  }
  qToLittleEndian(static_cast<std::uint32_t>(n), _buffer + countAt);
}

void BinaryWriterImpl::writeByteList(const QByteArray& bytes) {
  writeCount(static_cast<std::size_t>(bytes.size()));
  writeRaw(reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size()));
}

void BinaryWriterImpl::writeIntList(const QList<std::int64_t>& list) {
  writeCount(static_cast<std::size_t>(list.size()));
  // Growing once up front spares the loop repeated moves of the buffer.
  reserve(8 * static_cast<std::size_t>(list.size()));
  for (auto v : list) writeInt(v);
}

void BinaryWriterImpl::writeDoubleList(const QList<double>& list) {
  writeCount(static_cast<std::size_t>(list.size()));
  reserve(8 * static_cast<std::size_t>(list.size()));
  for (auto v : list) writeDouble(v);
}

void BinaryWriterImpl::writeBoolList(const QList<bool>& list) {
  writeCount(static_cast<std::size_t>(list.size()));
  for (auto v : list) writeBool(v);
}

void BinaryWriterImpl::writeStringList(const QStringList& list) {
  writeCount(static_cast<std::size_t>(list.size()));
  for (const auto& s : list) writeString(s);
}

void BinaryWriterImpl::writeList(const ValueList& list) {
  writeCount(list.size());
  for (const auto& v : list) writeValue(v, _depth + 1);
}

void BinaryWriterImpl::writeMap(const ValueMap& map) {
  writeCount(map.size());
  for (const auto& [k, v] : map) {
    writeValue(k, _depth + 1);
    writeValue(v, _depth + 1);
  }
}

void BinaryWriterImpl::writeQuarnList(const QuarnListImpl& list) {
  const QString& name = list.boxName();
  // Each accepted character becomes one byte, so the number of characters is also the length byte.
  if (name.size() > 255) throw QuarnError("A reference list's box name may have at most 255 characters.");
  writeCount(static_cast<std::size_t>(list.keys().size()));
  writeByte(static_cast<std::uint8_t>(name.size()));
  for (QChar c : name) {
    if (c.unicode() > 255) throw QuarnError("A reference list's box name may only hold characters up to U+00FF.");
    writeByte(static_cast<std::uint8_t>(c.unicode()));
  }
  for (const auto& k : list.keys()) writeKey(k);
}

void BinaryWriterImpl::writeKey(const Key& key) {
  if (key.isInt()) {
    // The check comes before the cast below, which would keep just the low 32 bits.
    ValueChecker::checkKey(key);
    writeByte(0);
    writeUint32(static_cast<std::uint32_t>(key.toInt()));
  } else if (key.isInlineAscii()) {
    // A short ASCII key is its own UTF-8 and within the limits.
    const QByteArrayView ascii = key.inlineAscii();
    writeByte(1);
    writeByte(static_cast<std::uint8_t>(ascii.size()));
    writeRaw(reinterpret_cast<const std::uint8_t*>(ascii.data()), static_cast<std::size_t>(ascii.size()));
  } else {
    const std::size_t start = _pos;
    writeByte(1);
    // Holds the place of the length byte until the text is encoded.
    writeByte(0);
    const std::size_t n = writeUtf8(key.toString(), "A key");
    // The limit is on bytes, not characters: 200 times "é" is 400 bytes and too long.
    if (n > 255) {
      _pos = start;
      ValueChecker::checkKey(key);  // throws with the reason
    }
    _buffer[start + 1] = static_cast<std::uint8_t>(n);
  }
}

void BinaryWriterImpl::write(const Value& value) { writeValue(value, 0); }

// Writes the type byte and then the content. Stored boxes depend on these numbers, so they must
// stay in step with BinaryReaderImpl::readValue.
void BinaryWriterImpl::writeValue(const Value& value, int depth) {
  if (depth > ValueChecker::kMaxDepth)
    throw QuarnError(QString("Lists and maps may be nested at most %1 deep.").arg(ValueChecker::kMaxDepth));
  // writeList and writeMap derive the depth of their elements from _depth, so it has to be put
  // back for the siblings that follow.
  const int saved = _depth;
  _depth = depth;
  switch (value.kind()) {
    case Value::Kind::Null: writeByte(0); break;
    case Value::Kind::Int: writeByte(1); writeInt(value.toInt()); break;
    case Value::Kind::Double: writeByte(2); writeDouble(value.toDouble()); break;
    case Value::Kind::Bool: writeByte(3); writeBool(value.toBool()); break;
    case Value::Kind::String: writeByte(4); writeString(value.toString()); break;
    case Value::Kind::Bytes: writeByte(5); writeByteList(value.toBytes()); break;
    case Value::Kind::IntList: writeByte(6); writeIntList(value.toIntList()); break;
    case Value::Kind::DoubleList: writeByte(7); writeDoubleList(value.toDoubleList()); break;
    case Value::Kind::BoolList: writeByte(8); writeBoolList(value.toBoolList()); break;
    case Value::Kind::StringList: writeByte(9); writeStringList(value.toStringList()); break;
    case Value::Kind::List: writeByte(10); writeList(value.toList()); break;
    case Value::Kind::Map: writeByte(11); writeMap(value.toMap()); break;
    case Value::Kind::QuarnList: writeByte(12); writeQuarnList(value.toQuarnList()); break;
    default: {
      const ResolvedAdapter* r = _registry.findAdapterForValue(value);
      if (!r)
        throw QuarnError("Cannot write, unknown type: " + Value::kindName(value.kind()) +
                         ". Did you forget to register an adapter?");
      // The type byte is what the reader uses to find the adapter again, so it must come before
      // the adapter's own bytes.
      writeByte(static_cast<std::uint8_t>(r->typeId));
      r->adapter->write(*this, value);
    }
  }
  _depth = saved;
}

std::int64_t BinaryWriterImpl::writeFrame(const Frame& frame) {
  const std::size_t start = _pos;
  writeUint32(0);
  writeKey(frame.key);
  // A deletion ends after its key, which is how decodeFrame recognises it.
  if (!frame.tombstone) write(frame.value);
  // The added 4 is the checksum, which is not written yet. Deleting an integer key gives 4 + 5 + 4
  // = 13 bytes.
  const std::size_t length = _pos - start + 4;
  if (length > kMaxU32) throw QuarnError("A frame may have at most 4294967295 bytes.");
  // The real length must be in place before the checksum is computed, since validFrameLength
  // checks the sum over it as well.
  qToLittleEndian(static_cast<std::uint32_t>(length), _buffer + start);
  const std::uint32_t crc = Crc32::compute(_buffer, start, _pos - start);
  writeUint32(crc);
  return static_cast<std::int64_t>(length);
}

}  // namespace zemlora::quarn
