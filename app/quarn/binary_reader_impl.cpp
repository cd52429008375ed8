/*
 * Turns stored bytes back into frames, keys and values. A frame is first accepted by its length
 * and checksum, then decoded under a limit that keeps reads inside its body; the key comes first
 * and the value is picked by its type byte. Small maps with text keys take a second path: they are
 * walked and checked without building anything, and their bytes are decoded later on demand. Both
 * paths must accept and reject the same input, so a change to one value type has to be made in the
 * reading and in the skipping code. Position, limit and nesting depth are shared state of the
 * reader.
 */
#include "quarn/binary_reader_impl.h"

#include "quarn/bulk_memory.h"
#include "quarn/crc32.h"
#include "quarn/quarn_error.h"
#include "quarn/quarn_list_impl.h"
#include "quarn/type_registry_impl.h"
#include "quarn/value_checker.h"
#include "quarn/value_map.h"

#include <QtEndian>

#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

namespace zemlora::quarn {

// The bytes are not copied, so they must outlive the reader and the views it hands out.
BinaryReaderImpl::BinaryReaderImpl(QByteArrayView bytes, TypeRegistryImpl& registry)
    : _bytes(reinterpret_cast<const std::uint8_t*>(bytes.data())),
      _length(bytes.size()),
      _registry(registry),
      _limit(bytes.size()) {}

BinaryReaderImpl::BinaryReaderImpl(std::shared_ptr<const FileBytes> file, TypeRegistryImpl& registry)
    : BinaryReaderImpl(file->view(), registry) {
  // The delegated constructor took its view before this move. Moving the pointer leaves the object
  // where it is, so _bytes stays right.
  _file = std::move(file);
}

void BinaryReaderImpl::require(std::int64_t n) const {
  // Comparing with the bytes left, instead of adding n to _pos, cannot overflow. The position has
  // not moved when this throws.
  if (n < 0 || _limit - _pos < n) throw std::out_of_range("Not enough bytes available.");
}

std::uint8_t BinaryReaderImpl::readByte() {
  require(1);
  return _bytes[_pos++];
}

std::uint32_t BinaryReaderImpl::readUint32() {
  require(4);
  const auto v = qFromLittleEndian<std::uint32_t>(_bytes + _pos);
  _pos += 4;
  return v;
}

double BinaryReaderImpl::readDouble() {
  require(8);
  const auto bits = qFromLittleEndian<std::uint64_t>(_bytes + _pos);
  _pos += 8;
  double d;
  std::memcpy(&d, &bits, 8);
  return d;
}

std::int64_t BinaryReaderImpl::readInt() {
  const double d = readDouble();
  // NaN and the infinities have no integer to saturate to, and converting them would be undefined
  // behaviour.
  if (!std::isfinite(d)) throw QuarnError("Cannot read a non-finite number as an integer.");
  // 2^63 is what the largest 64-bit integer becomes as a double; keep it (and beyond) in range.
  if (d >= 9223372036854775808.0) return std::numeric_limits<std::int64_t>::max();
  // -2^63 is exact as a double and a valid result, so only smaller numbers are saturated here.
  // Between the two bounds the cast cuts toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (d < -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

std::int64_t BinaryReaderImpl::readMillis() {
  const std::int64_t ms = readInt();
  // readInt has already saturated extreme numbers, so this compares plain 64-bit integers.
  if (ms < -DateTime::kMaxMsecs || ms > DateTime::kMaxMsecs) throw QuarnError("The date-time is out of range.");
  return ms;
}

bool BinaryReaderImpl::readBool() { return readByte() != 0; }

QByteArrayView BinaryReaderImpl::viewBytes(std::size_t n) {
  // A larger count would turn negative in the signed conversion below.
  if (n > static_cast<std::size_t>(std::numeric_limits<std::int64_t>::max()))
    throw std::out_of_range("Not enough bytes available.");
  require(static_cast<std::int64_t>(n));
  // The view points into the reader's bytes; a caller that keeps the data has to copy it, as
  // readByteList does.
  QByteArrayView v(reinterpret_cast<const char*>(_bytes + _pos), static_cast<qsizetype>(n));
  _pos += static_cast<std::int64_t>(n);
  return v;
}

namespace {

// Walks strict UTF-8, writing UTF-16 to `o` when kWrite; `w` ends as the number of units.
template <bool kWrite>
bool walkUtf8(const std::uint8_t* p, std::size_t n, char16_t* o, std::size_t& w) {
  w = 0;
  std::size_t i = 0;
  while (i < n) {
    // Stored texts are mostly ASCII: take eight bytes at a time while none has its high bit set.
    while (n - i >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p + i, 8);
      // The mask tests the high bit of all eight bytes at once. A mixed block falls through to the
      // code below, which takes one character and then lets the outer loop try eight bytes again.
      if (chunk & 0x8080808080808080ULL) break;
      if constexpr (kWrite)
        for (int k = 0; k < 8; ++k) o[w + k] = p[i + k];
      w += 8;
      i += 8;
    }
    if (i == n) break;
    const std::uint8_t b = p[i];
    if (b < 0x80) {
      if constexpr (kWrite) o[w] = b;
      ++w;
      ++i;
      continue;
    }
    std::uint32_t cp;
    std::size_t len;
    // The smallest code point that needs this many bytes. Anything below it is an overlong form:
    // C0 80 decodes to 0, which is less than 0x80.
    std::uint32_t min;
    if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F, len = 2, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F, len = 3, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07, len = 4, min = 0x10000;
    } else {
      // A continuation byte cannot start a character, and neither can F8 to FF.
      return false;
    }
    // The sequence is cut off by the end of the text; checking here keeps the loop below from
    // reading past it.
    if (n - i < len) return false;
    for (std::size_t k = 1; k < len; ++k) {
      if ((p[i + k] & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: its upper ten bits 0x3D give D83D and its lower ten bits 0x200 give
      // DE00.
      cp -= 0x10000;
      if constexpr (kWrite) {
        o[w] = static_cast<char16_t>(0xD800 + (cp >> 10));
        o[w + 1] = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
      }
      w += 2;
    } else {
      if constexpr (kWrite) o[w] = static_cast<char16_t>(cp);
      ++w;
    }
    i += len;
  }
  return true;
}

// Maps kept encoded hold no reference lists or adapter types, so they decode without a registry.
TypeRegistryImpl& noAdapters() {
  static TypeRegistryImpl registry;
  return registry;
}

}  // namespace

// On false, `out` may hold an unfinished text, so callers must discard it.
bool BinaryReaderImpl::decodeUtf8(const std::uint8_t* p, std::size_t n, QString& out) {
  if (n == 0) {
    out = QString();
    return true;
  }
  out = QString(static_cast<qsizetype>(n), Qt::Uninitialized);  // never more UTF-16 units than bytes
  std::size_t w = 0;
  if (!walkUtf8<true>(p, n, reinterpret_cast<char16_t*>(out.data()), w)) return false;
  // Cuts the worst-case size to the units really written: the two bytes of "é" become one unit.
  out.resize(static_cast<qsizetype>(w));
  return true;
}

bool BinaryReaderImpl::isValidUtf8(const std::uint8_t* p, std::size_t n) {
  std::size_t w = 0;
  return walkUtf8<false>(p, n, nullptr, w);
}

QString BinaryReaderImpl::readString(std::uint32_t byteCount) {
  const QByteArrayView v = viewBytes(byteCount);
  QString s;
  if (!decodeUtf8(reinterpret_cast<const std::uint8_t*>(v.data()), static_cast<std::size_t>(v.size()), s))
    throw QuarnError("Malformed UTF-8 text.");
  return s;
}

QString BinaryReaderImpl::readString() { return readString(readUint32()); }

QByteArray BinaryReaderImpl::readByteList() {
  const auto n = readUint32();
  return viewBytes(n).toByteArray();
}

QList<std::int64_t> BinaryReaderImpl::readIntList() {
  const std::int64_t n = readUint32();
  // n comes from 32 bits and is held in 64, so the product cannot overflow.
  require(n * 8);
  QList<std::int64_t> list;
  list.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) list.append(readInt());
  return list;
}

QList<double> BinaryReaderImpl::readDoubleList() {
  const std::int64_t n = readUint32();
  require(n * 8);
  QList<double> list;
  list.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) list.append(readDouble());
  return list;
}

QList<bool> BinaryReaderImpl::readBoolList() {
  const std::int64_t n = readUint32();
  require(n);
  QList<bool> list;
  list.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) list.append(readBool());
  return list;
}

QStringList BinaryReaderImpl::readStringList() {
  const std::int64_t n = readUint32();
  require(n * 4);  // each text has at least its count
  QStringList list;
  list.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) list.append(readString());
  return list;
}

ValueList BinaryReaderImpl::readList() {
  const std::int64_t n = readUint32();
  require(n);  // each element has at least its type byte
  ValueList list;
  list.reserve(static_cast<std::size_t>(n));
  // _depth is the depth of this list, set by readValue, so its elements lie one deeper.
  for (std::int64_t i = 0; i < n; ++i) list.push_back(readValue(_depth + 1));
  return list;
}

ValueMap BinaryReaderImpl::readMap() {
  const std::int64_t n = readUint32();
  // The smallest entry is two type bytes, such as a null key with a null value.
  require(n * 2);
  ValueMap map;
  map.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    // Short text keys repeat from value to value; decoded once, they share one text.
    Value k = (availableBytes() > 0 && _bytes[_pos] == 4) ? Value(readMapKeyText()) : readValue(_depth + 1);
    // Key and value are read in separate statements because the order in which arguments of one
    // call are evaluated is unspecified, and the key's bytes come first.
    Value v = readValue(_depth + 1);
    map.insert(std::move(k), std::move(v));
  }
  return map;
}

// Keeps recently decoded keys in 64 slots, picked by a hash; a key that falls on an occupied slot
// replaces what was there. The caller has already seen that the next byte is the text type.
QString BinaryReaderImpl::readMapKeyText() {
  readByte();  // the text type
  const std::uint32_t n = readUint32();
  // Empty and long keys bypass the slots, which bounds what the table can hold to 64 texts of at
  // most 32 bytes.
  if (n == 0 || n > kMaxSharedKeyBytes) return readString(n);
  const QByteArrayView bytes = viewBytes(n);
  // For "id" the hash runs 2, 167, 5277, and 5277 % 64 picks slot 29.
  std::size_t h = n;
  for (const char c : bytes) h = h * 31 + static_cast<unsigned char>(c);
  SharedKey& slot = _sharedKeys[h % _sharedKeys.size()];
  // The whole key is compared, so two keys with the same hash cannot be mistaken for each other.
  if (QByteArrayView(slot.bytes) != bytes) {
    QString text;
    // Decoding goes to a local text first, so a malformed key leaves the slot's bytes and text
    // matching.
    if (!decodeUtf8(reinterpret_cast<const std::uint8_t*>(bytes.data()), n, text)) throw QuarnError("Malformed UTF-8 text.");
    slot.bytes = bytes.toByteArray();
    slot.text = text;
  }
  return slot.text;
}

// Reads the layout of writeQuarnList: key count, name length, the name with one byte per
// character, then the keys.
QuarnListImpl BinaryReaderImpl::readQuarnList() {
  const std::int64_t n = readUint32();
  const auto m = readByte();
  const QByteArrayView nameBytes = viewBytes(m);
  const QString name = QString::fromLatin1(nameBytes);
  require(n * 2);  // each key has at least a type byte and one more
  QList<Key> keys;
  keys.reserve(n);
  for (std::int64_t i = 0; i < n; ++i) keys.append(readKey());
  return QuarnListImpl(name, keys, _registry.quarn());
}

ValueMap BinaryReaderImpl::decodeEncodedMap(QByteArrayView bytes) {
  // One reader per thread, so the map keys it has decoded ("title", "lines", …) are shared by
  // every map it decodes later.
  thread_local BinaryReaderImpl reader(QByteArrayView(), noAdapters());
  reader._bytes = reinterpret_cast<const std::uint8_t*>(bytes.data());
  reader._length = reader._limit = bytes.size();
  // An earlier call that threw may have left the position and depth anywhere, so both start over.
  reader._pos = 0;
  reader._depth = 0;
  if (reader.readByte() != 11) throw QuarnError("An encoded map does not start with a map.");
  return reader.readMap();
}

// A frame's map of at most a few distinct text keys, holding nothing that needs the registry, is
// checked the way readValue would read it (same errors, same order) and left as bytes. Returns its
// count, or -1 (with the position back at the start) for any other value.
std::int64_t BinaryReaderImpl::walkEncodedMap() {
  const std::int64_t start = _pos;
  // Five bytes are the type byte and the four-byte count.
  if (availableBytes() < 5 || _bytes[_pos] != 11) return -1;
  ++_pos;
  const std::uint32_t n = readUint32();
  // The bound sizes the fixed array below and keeps comparing each key with all earlier ones
  // cheap.
  if (n > kMaxEncodedMapEntries) {
    _pos = start;
    return -1;
  }
  require(std::int64_t{n} * 2);
  std::array<QByteArrayView, kMaxEncodedMapEntries> keys;
  for (std::uint32_t i = 0; i < n; ++i) {
    // A key of another type needs the full read, so the position goes back for it.
    if (availableBytes() < 1 || _bytes[_pos] != 4) {
      _pos = start;
      return -1;
    }
    ++_pos;
    const QByteArrayView key = viewBytes(readUint32());
    if (!isValidUtf8(reinterpret_cast<const std::uint8_t*>(key.data()), static_cast<std::size_t>(key.size())))
      throw QuarnError("Malformed UTF-8 text.");
    // Equal texts have equal bytes (strict UTF-8), so distinct bytes mean the count is the size.
    for (std::uint32_t j = 0; j < i; ++j) {
      // With a repeated key the stored count could exceed the size of the decoded map, so such a
      // map is left to the full read.
      if (keys[j] == key) {
        _pos = start;
        return -1;
      }
    }
    keys[i] = key;
    // The map itself is at depth 0, so its values are checked at depth 1, as readMap would read
    // them.
    if (!skipValue(1)) {
      _pos = start;
      return -1;
    }
  }
  return n;
}

// `start` is the position of the map's type byte, where decodeEncodedMap expects its bytes to
// begin.
Value BinaryReaderImpl::encodedMapValue(std::int64_t start, std::uint32_t count) const {
  ValueMap map = ValueMap::encoded(_file, start, count);
  // While a bulk arena is current, the map object is allocated through its allocator, as
  // decodeFrame does for the frame.
  if (BulkArena::current())
    return Value(std::allocate_shared<const ValueMap>(BulkArena::Allocator<ValueMap>(), std::move(map)));
  return Value(std::move(map));
}

bool BinaryReaderImpl::readEncodedMap(Value& out) {
  // An encoded map refers to the file object, so a reader made from a plain view decodes every map
  // in full.
  if (!_file) return false;
  const std::int64_t start = _pos;
  const std::int64_t n = walkEncodedMap();
  if (n < 0) return false;
  out = encodedMapValue(start, static_cast<std::uint32_t>(n));
  return true;
}

bool BinaryReaderImpl::valueStaysEncoded(std::int64_t start, std::int64_t length) {
  bool encoded = false;
  try {
    // This moves the reader's own position and limit, so threads working at the same time each
    // need their own reader. The 4 steps over the length field.
    _pos = start + 4;
    limitAvailableBytes(length - 8);
    // The key is stepped over without being built; an unknown key type gives false, and
    // decodeFrame then throws for it.
    const auto keyType = readByte();
    if (keyType == 0) {
      readUint32();
    } else if (keyType == 1) {
      skipText(readByte());
    }
    // Nothing after the key means a deleted entry, which has no map to keep.
    encoded = keyType <= 1 && _pos < _limit && walkEncodedMap() >= 0;
  } catch (const std::exception&) {
    encoded = false;  // decodeFrame meets the fault again and reports it in file order
  }
  resetLimit();
  return encoded;
}

void BinaryReaderImpl::skipText(std::uint32_t byteCount) {
  const QByteArrayView v = viewBytes(byteCount);
  if (!isValidUtf8(reinterpret_cast<const std::uint8_t*>(v.data()), static_cast<std::size_t>(v.size())))
    throw QuarnError("Malformed UTF-8 text.");
}

// Checks one value as readValue would, building nothing. False for reference lists and adapter
// types, which only a full read (with the registry) can check.
bool BinaryReaderImpl::skipValue(int depth) {
  if (depth > ValueChecker::kMaxDepth)
    throw QuarnError(QString("Lists and maps may be nested at most %1 deep.").arg(ValueChecker::kMaxDepth));
  switch (readByte()) {
    case 0: return true;
    // The number is read, not jumped over, because a non-finite one must throw here as it does in
    // readValue.
    case 1: readInt(); return true;
    case 2: readDouble(); return true;
    case 3: readBool(); return true;
    case 4: skipText(readUint32()); return true;
    case 5: viewBytes(readUint32()); return true;
    case 6: {
      const std::int64_t n = readUint32();
      require(n * 8);
      // Each number needs the same check for non-finite values, so this list cannot be jumped over
      // like the doubles below.
      for (std::int64_t i = 0; i < n; ++i) readInt();
      return true;
    }
    case 7: {
      const std::int64_t n = readUint32();
      require(n * 8);
      // Any eight bytes are a valid double, so once the length is known to fit, the position can
      // jump.
      _pos += n * 8;
      return true;
    }
    case 8: {
      const std::int64_t n = readUint32();
      require(n);
      // readBool takes any nonzero byte as true, so there is nothing to check in the elements.
      _pos += n;
      return true;
    }
    case 9: {
      const std::int64_t n = readUint32();
      require(n * 4);
      for (std::int64_t i = 0; i < n; ++i) skipText(readUint32());
      return true;
    }
    case 10: {
      const std::int64_t n = readUint32();
      require(n);
      for (std::int64_t i = 0; i < n; ++i)
        if (!skipValue(depth + 1)) return false;
      return true;
    }
    case 11: {
      const std::int64_t n = readUint32();
      require(n * 2);
      for (std::int64_t i = 0; i < n; ++i) {
        if (availableBytes() > 0 && _bytes[_pos] == 4) {
          ++_pos;  // a text key, read without a depth check as readMap does
          skipText(readUint32());
        } else if (!skipValue(depth + 1)) {
          return false;
        }
        if (!skipValue(depth + 1)) return false;
      }
      return true;
    }
    // Type 12 and the adapter types end here, and so do unknown types, for which the full read
    // reports the error.
    default: return false;
  }
}

Key BinaryReaderImpl::readKey() {
  const auto type = readByte();
  // An integer key is stored in 32 unsigned bits, so it reads back as 0 to 4294967295.
  if (type == 0) return Key(static_cast<std::int64_t>(readUint32()));
  if (type == 1) {
    // The length of a text key is one byte, so it has at most 255 bytes of UTF-8.
    const QByteArrayView bytes = viewBytes(readByte());
    if (!isValidUtf8(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<std::size_t>(bytes.size())))
      throw QuarnError("Malformed UTF-8 text.");
    return Key::fromUtf8(bytes);
  }
  throw QuarnError("Unsupported key type. Frame might be corrupted.");
}

Value BinaryReaderImpl::read() { return readValue(0); }

// Reads the type byte and then the matching content. The numbers are the stored format and must
// agree with BinaryWriterImpl::writeValue and with skipValue.
Value BinaryReaderImpl::readValue(int depth) {
  if (depth > ValueChecker::kMaxDepth)
    throw QuarnError(QString("Lists and maps may be nested at most %1 deep.").arg(ValueChecker::kMaxDepth));
  // readList and readMap take no depth argument and look at _depth instead. Restoring it
  // afterwards gives the next sibling the right depth again.
  const int saved = _depth;
  _depth = depth;
  const auto id = readByte();
  Value v;
  switch (id) {
    // Null has no content; v is still the default Value.
    case 0: break;
    case 1: v = readInt(); break;
    case 2: v = readDouble(); break;
    case 3: v = readBool(); break;
    case 4: v = readString(); break;
    case 5: v = readByteList(); break;
    case 6: v = Value::intList(readIntList()); break;
    case 7: v = Value::doubleList(readDoubleList()); break;
    case 8: v = Value::boolList(readBoolList()); break;
    case 9: v = Value::stringList(readStringList()); break;
    case 10: v = readList(); break;
    case 11: v = readMap(); break;
    case 12: v = readQuarnList(); break;
    default: {
      const ResolvedAdapter* r = _registry.findAdapterForTypeId(id);
      if (!r)
        throw QuarnError(QString("Cannot read, unknown typeId: %1. Did you forget to register an adapter?").arg(id));
      // The adapter takes its content from this same reader, so it must consume exactly what its
      // write produced.
      v = r->adapter->read(*this);
    }
  }
  _depth = saved;
  return v;
}

FramePtr BinaryReaderImpl::readFrame(std::int64_t start) {
  const std::int64_t length = validFrameLength(start);
  return length < 0 ? nullptr : decodeFrame(start, length);
}

std::int64_t BinaryReaderImpl::validFrameLength(std::int64_t start) const {
  // A start past the end makes the difference negative and is refused here too.
  if (start < 0 || _length - start < 4) return -1;
  const std::int64_t length = qFromLittleEndian<std::uint32_t>(_bytes + start);
  // The length counts the whole frame, including its own four bytes and the four of the checksum,
  // so 8 is the least possible.
  if (length < 8 || _length - start < length) return -1;
  const auto stored = qFromLittleEndian<std::uint32_t>(_bytes + start + length - 4);
  // The checksum covers all that stands before it, the length field included. An integer key with
  // a null value makes 4 + 5 + 1 + 4 = 14 bytes, of which the first 10 are covered.
  if (Crc32::compute(_bytes, static_cast<std::size_t>(start), static_cast<std::size_t>(length - 4)) != stored)
    return -1;
  return length;
}

FramePtr BinaryReaderImpl::decodeFrame(std::int64_t start, std::int64_t length, bool staysEncoded) {
  _pos = start + 4;
  _depth = 0;
  // Leaves just key and value readable: a frame of 14 bytes gives a limit of 6 bytes after the
  // length field.
  limitAvailableBytes(length - 8);
  auto frame = BulkArena::current() ? std::allocate_shared<Frame>(BulkArena::Allocator<Frame>())
                                    : std::make_shared<Frame>();
  frame->key = readKey();
  // A frame that ends after its key records a deletion; a stored null still has its type byte.
  if (_pos >= _limit) {
    frame->tombstone = true;
  } else if (staysEncoded && _file) {
    // _pos is at the map's type byte, so the count is in the four bytes after it.
    frame->value = encodedMapValue(_pos, qFromLittleEndian<std::uint32_t>(_bytes + _pos + 1));
  } else if (!readEncodedMap(frame->value)) {
    frame->value = read();
  }
  frame->length = length;
  frame->offset = start;
  // The next position follows from the frame's length, not from where decoding stopped; an encoded
  // map kept by `staysEncoded` has not moved it past the value.
  _pos = start + length;
  resetLimit();
  return frame;
}

}  // namespace zemlora::quarn
