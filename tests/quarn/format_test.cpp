// The bytes of a box file: golden frames, every value kind, and hostile input.
#include "quarn/binary_reader_impl.h"
#include "quarn/crc32.h"
#include "quarn/binary_writer_impl.h"
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/quarn_error.h"
#include "quarn/quarn_impl.h"
#include "quarn/quarn_list_impl.h"
#include "quarn/value_map.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

using namespace zemlora::quarn;

namespace {

// Each helper below builds a fresh one, so no adapter or state carries over from one case to the
// next.
struct Registry : TypeRegistryImpl {
  Registry() { registerDefaultAdapters(); }
};

QByteArray encodeFrame(const Frame& f) {
  Registry r;
  BinaryWriterImpl w(r);
  w.writeFrame(f);
  return w.toBytes().toByteArray();
}

// Gives the bare value, its type id followed by the payload, without the length, key and checksum
// that encodeFrame puts around it.
QByteArray encodeValue(const Value& v) {
  Registry r;
  BinaryWriterImpl w(r);
  w.write(v);
  return w.toBytes().toByteArray();
}

Value decodeValue(const QByteArray& bytes) {
  Registry r;
  BinaryReaderImpl reader(bytes, r);
  return reader.read();
}

}  // namespace

TEST(QuarnFormat, GoldenFrames) {
  struct Case {
    const char* name;
    FramePtr frame;
    const char* hex;
  };
  // A frame is its length, key, value and checksum, numbers low byte first. In the first case 0x14
  // = 20 counts the whole frame: 4 for the length, 1 + 4 for the integer key, 1 + 4 + 2 for the
  // text and 4 for the checksum. The tombstone has no value bytes at all: 4 + 1 + 1 + 1 + 4 = 11.
  const Case cases[] = {
      {"integer key, text value", Frame::make(7, "ab"), "1400000000070000000402000000616245f34b91"},
      {"tombstone of a text key", Frame::deleted("k"), "0b00000001016b2268d25d"},
      {"map with nested mixed list",
       Frame::make("c", ValueMap{{"t", true}, {"n", Value()}, {"l", ValueList{1.5, "x"}}}),
       "390000000101630b03000000040100000074030104010000006e0004010000006c0a0200000002000000000000f83f0401000000"
       "7894f48f02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QByteArray bytes = encodeFrame(*c.frame);
    EXPECT_EQ(bytes.toHex(), QByteArray(c.hex));
    Registry r;
    BinaryReaderImpl reader(bytes, r);
    FramePtr back = reader.readFrame(0);
    ASSERT_TRUE(back);
    // The parsed frame carries its size in the file, so the expected frame gets the encoded size
    // before the two are compared.
    c.frame->length = bytes.size();
    EXPECT_TRUE(back->sameAs(*c.frame)) << back->toString().toStdString();
    EXPECT_EQ(back->offset, 0);
  }
}

TEST(QuarnFormat, ChecksumIsZlibsCrc32) {
  // The checksum is computed by a faster library than zlib; files must not notice.
  std::mt19937 rng(11);
  // Room for the longest run from the furthest start: 65537 + 13 = 65550 bytes.
  std::vector<std::uint8_t> bytes(70000);
  for (auto& b : bytes) b = static_cast<std::uint8_t>(rng());
  // The lengths include zero and lie on both sides of 8, 16 and 64, where code that works in
  // blocks passes to its tail handling; the odd offsets make it start on unaligned addresses.
  for (const std::size_t length : {0, 1, 3, 7, 8, 15, 16, 63, 64, 65, 255, 4096, 65537}) {
    for (const std::size_t offset : {0, 1, 5, 13}) {
      const auto expected = static_cast<std::uint32_t>(crc32(0, bytes.data() + offset, static_cast<uInt>(length)));
      EXPECT_EQ(Crc32::compute(bytes.data(), offset, length), expected) << length << " at " << offset;
    }
  }
}

TEST(QuarnFormat, ValueIdsAndPayloads) {
  struct Case {
    const char* name;
    Value value;
    const char* hex;
  };
  // The first byte is the type id. Lists of one kind store a count and bare elements, while a
  // mixed list gives each element its own id: {1, none} is 0a, the count 2, then 01 with a double,
  // then 00. A reference list holds its count, the box name with a one-byte length, and the keys.
  const Case cases[] = {
      {"integer 3 is the double 3.0", Value(3), "010000000000000840"},
      {"real 3.0", Value(3.0), "020000000000000840"},
      {"none", Value(), "00"},
      {"booleans", Value::boolList({true, false}), "08020000000100"},
      {"empty integer list keeps id 6", Value::intList({}), "0600000000"},
      {"list with a none element is mixed", Value(ValueList{1, Value()}), "0a0200000001000000000000f03f00"},
      {"byte list", Value(QByteArray("\x01\xff", 2)), "050200000001ff"},
      {"text list", Value::stringList({"a", ""}), "09020000000100000061" "00000000"},
      {"real list", Value::doubleList({0.5}), "0701000000000000000000e03f"},
      {"big integer", Value(*BigInt::parse("-12")), "11032d3132"},
      {"zoneless date-time", Value(DateTimeWithoutTz(1000)), "10" "0000000000408f40"},
      {"utc date-time", Value(DateTime(-1, true)), "12000000000000f0bf01"},
      {"reference list", Value(QuarnListImpl("bx", {Key(1), Key("z")})),
       "0c020000000262780001000000" "01017a"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray hex(c.hex);
    // The spaces are there for the human reader; toHex produces none, so they must go before the
    // comparison.
    hex.replace(" ", "");
    EXPECT_EQ(encodeValue(c.value).toHex(), hex);
    // Decodes the expected bytes rather than the writer's output, so that matching mistakes in
    // writer and reader cannot hide each other.
    EXPECT_EQ(decodeValue(QByteArray::fromHex(hex)), c.value);
  }
}

TEST(QuarnFormat, EveryKindRoundTrips) {
  // Integers are stored as doubles, and 2^52 is within the range where each integer has an exact
  // double, so it must come back unchanged.
  const std::int64_t big = 1LL << 52;
  const Value values[] = {
      Value(),
      Value(-42),
      Value(big),
      Value(std::numeric_limits<double>::infinity()),
      Value(-0.0),
      Value(true),
      Value(QString::fromUtf8("जमीन 🌾")),
      Value(QByteArray(300, '\x7f')),
      Value::intList({-1, 0, big}),
      Value::doubleList({1.25, -2.5}),
      Value::boolList({false, true, true}),
      Value::stringList({"ek", "दो"}),
      Value(ValueList{Value(ValueMap{{1, "one"}}), Value::intList({1})}),
      Value(ValueMap{{"nested", ValueMap{{"deeper", ValueList{Value(), false}}}}}),
      Value(DateTime(1700000000123, false)),
      Value(DateTime(-DateTime::kMaxMsecs, true)),
      Value(DateTimeWithoutTz(5)),
      Value(*BigInt::parse("123456789012345678901234567890")),
      Value(QuarnListImpl("other", {Key(0), Key(4294967295LL), Key("x")})),
  };
  for (const auto& v : values) {
    SCOPED_TRACE(v.debugText().toStdString());
    // Checks just that reader and writer agree; the exact bytes are pinned by the golden cases
    // above.
    EXPECT_EQ(decodeValue(encodeValue(v)), v);
  }
}

TEST(QuarnFormat, IntegersAreDoublesOnDisk) {
  // 2^53 + 1 lies halfway between the doubles 2^53 and 2^53 + 2, and rounding to even picks 2^53.
  EXPECT_EQ(decodeValue(encodeValue(Value((1LL << 53) + 1))).toInt(), 1LL << 53);
  // The largest integer becomes 2^63 as a double and must come back without overflow.
  EXPECT_EQ(decodeValue(encodeValue(Value(std::numeric_limits<std::int64_t>::max()))).toInt(),
            std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(decodeValue(QByteArray::fromHex("01cdcccccccccc10c0")).toInt(), -4);  // -4.2 cut to -4
}

TEST(QuarnFormat, MapKeepsFirstPositionAndLastValue) {
  // {"a": 1, "b": 2, "a": 3}
  const QByteArray bytes = QByteArray::fromHex(
      "0b03000000" "040100000061" "00" "040100000062" "00" "040100000061" "0300");
  // The stored values are none for "a", none for "b" and then false for the second "a"; repeating
  // the inserts in that order must give the same map.
  ValueMap expected;
  expected.insert("a", Value());
  expected.insert("b", Value());
  expected.insert("a", false);
  const Value v = decodeValue(bytes);
  // The count in the bytes is 3 but two entries remain, so the stored count is no measure of the
  // map's size.
  ASSERT_EQ(v.toMap().size(), 2u);
  EXPECT_EQ(v.toMap().entries()[0].first, Value("a"));
  EXPECT_EQ(v.toMap().entries()[0].second, Value(false));
  EXPECT_EQ(v, Value(expected));
}

TEST(QuarnFormat, LargeMapCopiesLookUpOnTheirOwn) {
  // Maps of sixteen entries and more look keys up through an index; a copy needs its own.
  ValueMap original;
  for (int i = 0; i < 40; ++i) original.insert(QString("k%1").arg(i), i);
  ValueMap copy = original;
  // From here the copy differs from the original by one new key and one replaced value; each would
  // show up in the original if the two shared entries or index.
  copy.insert("extra", true);
  copy.insert("k3", -3);
  ValueMap assigned;
  assigned = copy;
  ValueMap moved = std::move(copy);
  EXPECT_EQ(original.size(), 40u);
  EXPECT_FALSE(original.contains("extra"));
  EXPECT_EQ(original.value("k3"), Value(3));
  for (const ValueMap* m : {&assigned, &moved}) {
    EXPECT_EQ(m->size(), 41u);
    EXPECT_EQ(m->value("extra"), Value(true));
    EXPECT_EQ(m->value("k3"), Value(-3));
    EXPECT_EQ(m->value("k39"), Value(39));
  }
  // Replacing a value goes through the key lookup, so this also shows that the moved-to map has a
  // working index and shares nothing with the assigned one.
  moved.insert("k39", 0);
  EXPECT_EQ(assigned.value("k39"), Value(39));
  EXPECT_EQ(moved.value("k39"), Value(0));
}

TEST(QuarnFormat, WriterBufferGrowsByPowersOfTwo) {
  Registry r;
  BinaryWriterImpl w(r);
  constexpr std::size_t first = BinaryWriterImpl::kInitialBufferSize;
  EXPECT_EQ(w.capacity(), first);
  // Leaves six bytes free, so the eight bytes of the double below overrun the buffer by two. For a
  // first size of 4096 that means holding 4098, doubled to 8196 and rounded up to 16384.
  const QByteArray filler(static_cast<qsizetype>(first - 6), 'x');
  w.writeRaw(reinterpret_cast<const std::uint8_t*>(filler.constData()), first - 6);
  EXPECT_EQ(w.capacity(), first);
  w.writeDouble(1.0);
  EXPECT_EQ(w.capacity(), 4 * first);  // twice what it must hold, rounded up to a power of two
  EXPECT_EQ(w.size(), first + 2);
}

TEST(QuarnFormat, WriterRefusesWhatTheFormatCannotHold) {
  Registry r;
  BinaryWriterImpl w(r);
  // Integer keys take four unsigned bytes, so 0 to 4294967295 fit, and -1 and 2^32 are the nearest
  // values outside.
  EXPECT_THROW(w.writeKey(Key(-1)), QuarnError);
  EXPECT_THROW(w.writeKey(Key(4294967296LL)), QuarnError);
  // The length of a text key is a single byte, hence 255 as the longest.
  EXPECT_THROW(w.writeKey(Key(QString(256, 'k'))), QuarnError);
  EXPECT_NO_THROW(w.writeKey(Key(QString(255, 'k'))));
  // Half of a surrogate pair has no valid UTF-8 form; writing it would make text that the reader
  // refuses.
  EXPECT_THROW(w.write(Value(QString(QChar(0xD800)))), QuarnError);
  ValueList deep;
  Value v(ValueList{});
  // Each round wraps the value in one more list, so the writer meets some 200 levels and must stop
  // at its nesting limit.
  for (int i = 0; i < 200; ++i) v = Value(ValueList{v});
  EXPECT_THROW(w.write(v), QuarnError);
}

// Four frames in a row: put 1, put "two", delete 1, put 3. frameEnds holds the file size after
// each, so entry i is both the end of frame i and the start of the next one.
class QuarnParse : public ::testing::Test {
protected:
  QByteArray file;
  std::vector<std::int64_t> frameEnds;
  void SetUp() override {
    Registry r;
    BinaryWriterImpl w(r);
    w.writeFrame(*Frame::make(1, "one"));
    frameEnds.push_back(static_cast<std::int64_t>(w.size()));
    w.writeFrame(*Frame::make("two", ValueMap{{"x", 2.5}}));
    frameEnds.push_back(static_cast<std::int64_t>(w.size()));
    w.writeFrame(*Frame::deleted(1));
    frameEnds.push_back(static_cast<std::int64_t>(w.size()));
    w.writeFrame(*Frame::make(3, Value::stringList({"a", "b"})));
    frameEnds.push_back(static_cast<std::int64_t>(w.size()));
    file = w.toBytes().toByteArray();
  }
};

TEST_F(QuarnParse, CutAtEveryOffsetLoadsTheCompleteFramePrefix) {
  // The upper bound is included so that the whole, uncut file is tried as well.
  for (qsizetype cut = 0; cut <= file.size(); ++cut) {
    Registry r;
    // The parse fills the keystore as it goes, so each cut needs an empty one.
    Keystore ks;
    const auto bad = FrameHelper::framesFromBytes(QByteArrayView(file.constData(), cut), ks, r);
    std::int64_t complete = 0;
    int frames = 0;
    for (auto end : frameEnds) {
      if (end <= cut) {
        complete = end;
        ++frames;
      }
    }
    SCOPED_TRACE(cut);
    // -1 means that all bytes were used; otherwise the result is the offset where the incomplete
    // frame begins. A cut at 0 is an empty file and counts as complete.
    EXPECT_EQ(bad, complete == cut ? -1 : complete);
    // Indexed by the number of complete frames. The third one deletes key 1, which takes the
    // length from 2 back to 1.
    const std::int64_t expectedLength[] = {0, 1, 2, 1, 2};
    EXPECT_EQ(ks.length(), expectedLength[frames]);
  }
}

TEST_F(QuarnParse, FlippedBitStopsAtItsFrame) {
  for (qsizetype byte = 0; byte < file.size(); ++byte) {
    for (int bit = 0; bit < 8; bit += 3) {
      QByteArray damaged = file;
      damaged[byte] = static_cast<char>(damaged[byte] ^ (1 << bit));
      std::int64_t start = 0;
      // Finds the start of the frame that holds the byte. The first frame is 21 bytes long, so
      // byte 20 gives 0 and byte 21 gives 21.
      for (auto end : frameEnds) {
        if (byte < end) break;
        start = end;
      }
      Registry r;
      Keystore ks;
      SCOPED_TRACE(QString("byte %1 bit %2").arg(byte).arg(bit).toStdString());
      // A flip inside a frame's length field may make it claim a later, valid-looking end,
      // but the checksum never matches, so the parse always stops at the damaged frame.
      EXPECT_EQ(FrameHelper::framesFromBytes(damaged, ks, r), start);
    }
  }
}

TEST(QuarnFormat, HostileBytesFailCleanly) {
  struct Case {
    const char* name;
    const char* hex;
  };
  // The counts claim up to 4294967295 elements with hardly a byte behind them. In the text cases
  // c3 wants a continuation byte and 28 is none, eda080 spells U+D800, and c0af is a two-byte form
  // of a slash.
  const Case cases[] = {
      {"text count past the end", "04ffffffff61"},
      {"integer list count past the end", "06ffffff7f"},
      {"mixed list count past the end", "0affffffff00"},
      {"map count past the end", "0bffffffff"},
      {"reference list count past the end", "0cffffffff00"},
      {"truncated double", "02000000"},
      {"non-finite integer", "01000000000000f07f"},
      {"NaN integer list", "0601000000000000000000f87f"},
      {"date out of range", "12" "0000000000003e45" "01"},
      {"malformed UTF-8", "0402000000c328"},
      {"encoded surrogate", "0403000000eda080"},
      {"overlong encoding", "0402000000c0af"},
      {"unknown type id", "0d"},
      {"bad big integer text", "11022d2d"},
      {"bad key type", "0c010000000162" "02"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QByteArray hex(c.hex);
    // Accepts an exception of whatever type; the checks after the loop insist on QuarnError.
    EXPECT_ANY_THROW(decodeValue(QByteArray::fromHex(hex)));
  }
  // Deep nesting is refused, not a stack overflow.
  QByteArray deep;
  // Each round opens a mixed list with one element. With the closing none added below, the bytes
  // are well formed, so depth is the sole reason to refuse them.
  for (int i = 0; i < 100000; ++i) deep += QByteArray::fromHex("0a01000000");
  deep += QByteArray::fromHex("00");
  EXPECT_THROW(decodeValue(deep), QuarnError);
  // Looks at the message alone; that these bytes throw is already asserted by the unknown type id
  // case.
  try {
    decodeValue(QByteArray::fromHex("0d"));
  } catch (const QuarnError& e) {
    EXPECT_EQ(e.message(), "Cannot read, unknown typeId: 13. Did you forget to register an adapter?");
  }
}

TEST(QuarnFormat, UndecodableFrameWithGoodChecksumFailsTheParse) {
  // A frame whose value has unknown id 13 but whose checksum is right.
  Registry r;
  BinaryWriterImpl w(r);
  w.writeFrame(*Frame::make(1, 1));
  QByteArray bytes = w.toBytes().toByteArray();
  QByteArray body = bytes.left(bytes.size() - 4);
  // The value's id comes after 4 bytes of length, 1 of key type and 4 of key. Changing it in place
  // leaves the frame's length correct.
  body[9] = 13;
  // The checksum covers all that comes before it, the length field included.
  const std::uint32_t crc = Crc32::compute(reinterpret_cast<const std::uint8_t*>(body.constData()), 0,
                                           static_cast<std::size_t>(body.size()));
  body.append(reinterpret_cast<const char*>(&crc), 4);
  Keystore ks;
  // A bad checksum is taken as damage and reported as an offset, as the tests above show. A good
  // one means the frame was written that way, so an unreadable value throws instead of being cut
  // off.
  EXPECT_THROW(FrameHelper::framesFromBytes(body, ks, r), QuarnError);
}

TEST(QuarnFormat, Utf8DecodingAroundLongAsciiRuns) {
  // ASCII runs are widened several bytes at a time; what follows a run must still be checked.
  const QString good[] = {
      QString("abcdefgh"),
      QString("abcdefghijklmnopq"),
      QString::fromUtf8("abcdefgh\xC3\xA9ijklmnop"),
      QString::fromUtf8("abcdefg\xC3\xA9hijklmnop"),
      QString::fromUtf8("\xE0\xA4\xAC\xE0\xA5\x80\xE0\xA4\x98\xE0\xA4\xBE in Bihar, 27,220 sq.ft"),
      QString::fromUtf8("sixteen ascii ch\xF0\x9F\x98\x80"),
  };
  for (const QString& text : good) {
    SCOPED_TRACE(text.toStdString());
    const QByteArray utf8 = text.toUtf8();
    QString out;
    ASSERT_TRUE(BinaryReaderImpl::decodeUtf8(reinterpret_cast<const std::uint8_t*>(utf8.constData()),
                                             static_cast<std::size_t>(utf8.size()), out));
    EXPECT_EQ(out, text);
  }
  const QByteArray bad[] = {
      QByteArray("abcdefgh\xC3", 9),  // cut after a long run
      QByteArray("abcdefghijklmnop\xC3\x28", 18),
      QByteArray("abcdefgh\xED\xA0\x80xyz", 14),  // encoded surrogate
      QByteArray("abcdefg\xC0\xAF", 9),  // overlong, inside the first eight bytes
  };
  // decodeUtf8 reports bad input by returning false, not by throwing. What it leaves in out is not
  // checked, so callers should not count on it.
  for (const QByteArray& bytes : bad) {
    QString out;
    EXPECT_FALSE(BinaryReaderImpl::decodeUtf8(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                              static_cast<std::size_t>(bytes.size()), out));
  }
}
