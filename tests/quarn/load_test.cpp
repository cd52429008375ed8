// Opening a box: short keys held inline, maps kept encoded until first read, and large files
// checked on several threads into bulk memory. Each must be indistinguishable from decoding
// everything at once.
#include "quarn_test_util.h"

#include "quarn/binary_writer_impl.h"
#include "quarn/bulk_memory.h"
#include "quarn/crc32.h"
#include "quarn/frame_helper.h"
#include "quarn/keystore.h"
#include "quarn/quarn_error.h"
#include "quarn/value_map.h"
#include "temp_home.h"

#include <QDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <thread>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;
using zemlora::test::TempHome;

namespace {

struct Registry : TypeRegistryImpl {
  Registry() { registerDefaultAdapters(); }
};

std::shared_ptr<FileBytes> asFile(const QByteArray& bytes) {
  auto file = std::make_shared<FileBytes>(static_cast<std::size_t>(bytes.size()));
  std::memcpy(file->data(), bytes.constData(), static_cast<std::size_t>(bytes.size()));
  file->setSize(static_cast<std::size_t>(bytes.size()));
  return file;
}

// One writer takes all the frames, so their bytes lie back to back in the order given. That order
// matters to the tests below, where a later frame replaces or deletes an earlier key.
QByteArray framesOf(const std::vector<FramePtr>& frames) {
  Registry r;
  BinaryWriterImpl w(r);
  for (const auto& f : frames) w.writeFrame(*f);
  return w.toBytes().toByteArray();
}

// A frame around raw key-and-value bytes, with its checksum.
QByteArray rawFrame(const QByteArray& keyAndValue) {
  QByteArray f(4, '\0');
  // The length counts the whole frame: its own 4 bytes, the body and the 4 checksum bytes. The
  // 32-byte body of the repeated-keys test gives 40, stored as 28 00 00 00.
  qToLittleEndian<std::uint32_t>(static_cast<std::uint32_t>(keyAndValue.size() + 8), f.data());
  f += keyAndValue;
  // The checksum covers the length field too, so the length has to be in place before this runs.
  const auto crc = Crc32::compute(reinterpret_cast<const std::uint8_t*>(f.constData()), 0, static_cast<std::size_t>(f.size()));
  f.append(reinterpret_cast<const char*>(&crc), 4);
  return f;
}

// The value depends on nothing but i, so a test can rebuild what it expects from the index in a
// key. Other tests rely on its shape: three entries, of which "lines" is a list of two.
Value chat(int i) {
  return ValueMap{{"title", QString("Chat %1").arg(i)},
                  {"isPinned", i % 3 == 0},
                  {"lines", ValueList{QString("How big is one bigha in Bihar? %1").arg(i), QString("27,220 sq.ft")}}};
}

// What a load left behind. bad is the loader's return value, -1 when no frame was bad; after an
// exception it still holds 0, so error has to be checked first.
struct Loaded {
  std::int64_t bad = 0;
  QString error;
  std::vector<std::pair<Key, Value>> entries;
};

// Loads bytes all decoded at once (0), with maps kept encoded (1), checked ahead in bulk (2), or
// that with slices of three frames, so that a small file keeps several threads busy (3).
Loaded load(const QByteArray& bytes, int way) {
  Registry r;
  Keystore ks;
  Loaded out;
  try {
    out.bad = way == 0   ? FrameHelper::framesFromBytes(bytes, ks, r)
              : way == 1 ? FrameHelper::framesFromFile(asFile(bytes), ks, r)
              : way == 2 ? FrameHelper::framesFromFile(asFile(bytes), ks, r, 0)
                         : FrameHelper::framesFromFile(asFile(bytes), ks, r, 0, 3);
  } catch (const std::exception& e) {
    out.error = QString::fromUtf8(e.what());
  }
  // The copies leave this function while the registry and the keystore are destroyed, so a map
  // that is still encoded must carry all it needs to be decoded later.
  for (const auto& f : ks.frames()) out.entries.emplace_back(f->key, f->value);
  return out;
}

}  // namespace

TEST(QuarnKeys, InlineAndHeldTextsOrderAsCodeUnitsAndMatchAcrossForms) {
  // Lengths 22 and 23 sit on both sides of the inline limit. The text of 22 a's and a b matches
  // the 40 a's for the first 22 units, so ordering them means comparing past what fits inline.
  const QString texts[] = {
      "", "a", "B", "ab", "abc", QString(22, 'z'), QString(23, 'z'), QString(22, 'a') + "b", QString(40, 'a'),
      QString::fromUtf8("é"), QString::fromUtf8("aé"), QString::fromUtf8("\xf0\x9f\x8c\xbe"), QString(QChar(0xFFFD)),
      "1700000000000", "chat00000001",
  };
  for (const QString& a : texts) {
    const Key viaText(a);
    const Key viaUtf8 = Key::fromUtf8(a.toUtf8());
    SCOPED_TRACE(a.toStdString());
    EXPECT_EQ(viaText, viaUtf8);
    EXPECT_EQ(viaText.hash(), viaUtf8.hash());
    EXPECT_EQ(viaText.toString(), a);
    const bool ascii = std::all_of(a.begin(), a.end(), [](QChar c) { return c.unicode() < 0x80; });
    EXPECT_EQ(viaText.isInlineAscii(), ascii && a.size() <= 22);
    for (const QString& b : texts) {
      // Code units differ from code points and from UTF-8 bytes here: U+1F33E starts with the unit
      // D83C and so sorts before U+FFFD, although its UTF-8 form, f0 9f 8c be, sorts after ef bf
      // bd.
      const int expected = a < b ? -1 : (b < a ? 1 : 0);  // QString orders by UTF-16 code units
      EXPECT_EQ(Key::compare(Key(a), Key(b)), expected) << b.toStdString();
    }
  }
}

TEST(QuarnKeys, ShortAsciiKeysWriteTheSameBytes) {
  // Keys held inline write exactly the bytes of the file format.
  Registry r;
  BinaryWriterImpl w(r);
  w.writeKey(Key("ab"));
  w.writeKey(Key(""));
  // A text key is 01, a one-byte length and the characters: "ab" gives 01 02 61 62 and the empty
  // key 01 00.
  EXPECT_EQ(w.toBytes().toByteArray().toHex(), QByteArray("01026162" "0100"));
}

TEST(QuarnEncodedMaps, LoadAlikeWhicheverWayTheFileIsRead) {
  std::vector<FramePtr> frames;
  for (int i = 0; i < 40; ++i) frames.push_back(Frame::make(QString("chat%1").arg(i, 8, 10, QChar('0')), chat(i)));
  frames.push_back(Frame::make("nested", ValueMap{{"m", ValueMap{{"x", 1}}}, {"l", ValueList{ValueMap{}, 2.5}}}));
  frames.push_back(Frame::make("empty", ValueMap{}));
  frames.push_back(Frame::make("int keys", ValueMap{{1, "one"}, {"two", 2}}));  // not all text keys: decoded at once
  frames.push_back(Frame::make("dated", ValueMap{{"at", DateTime(1700000000000, true)}}));  // needs the registry
  frames.push_back(Frame::make("text", "plain"));
  frames.push_back(Frame::make("chat00000003", chat(99)));  // a later frame replaces an earlier one
  frames.push_back(Frame::deleted("chat00000004"));
  const QByteArray bytes = framesOf(frames);

  const Loaded eager = load(bytes, 0);
  ASSERT_TRUE(eager.error.isEmpty());
  EXPECT_EQ(eager.bad, -1);
  for (int way : {1, 2, 3}) {
    SCOPED_TRACE(way);
    const Loaded other = load(bytes, way);
    ASSERT_TRUE(other.error.isEmpty());
    EXPECT_EQ(other.bad, -1);
    ASSERT_EQ(other.entries.size(), eager.entries.size());
    for (std::size_t i = 0; i < eager.entries.size(); ++i) {
      EXPECT_EQ(other.entries[i].first, eager.entries[i].first);
      // Sizes are compared first because hash() and == need the entries themselves; after them the
      // size would no longer be that of an encoded map.
      EXPECT_EQ(other.entries[i].second.toMap().size(), eager.entries[i].second.toMap().size());  // before decoding
      EXPECT_EQ(other.entries[i].second.hash(), eager.entries[i].second.hash());
      EXPECT_EQ(other.entries[i].second, eager.entries[i].second);
    }
  }
}

TEST(QuarnEncodedMaps, CopiesBeforeAndAfterDecodingStayEqual) {
  const QByteArray bytes = framesOf({Frame::make("c", chat(7))});
  Registry r;
  Keystore ks;
  ASSERT_EQ(FrameHelper::framesFromFile(asFile(bytes), ks, r), -1);
  const Value loaded = ks.getValues().front();
  const ValueMap before = loaded.toMap();  // copied while still encoded
  EXPECT_EQ(loaded["title"], Value("Chat 7"));  // decodes the box's map
  const ValueMap after = loaded.toMap();
  ValueMap changed = before;
  // The key is already there, so its value is replaced and the size stays 3. If the copy is still
  // encoded at this point, insert has to decode it first.
  changed.insert(Value("title"), Value("Renamed"));
  EXPECT_EQ(before, chat(7).toMap());
  EXPECT_EQ(after, chat(7).toMap());
  EXPECT_EQ(changed.size(), 3u);
  EXPECT_EQ(changed.value(Value("title")), Value("Renamed"));
  EXPECT_EQ(loaded["title"], Value("Chat 7"));  // a copy's change never reaches the box's value
  ValueMap moved = std::move(changed);
  EXPECT_EQ(moved.value(Value("title")), Value("Renamed"));
}

TEST(QuarnEncodedMaps, RepeatedKeysInTheFileKeepTheLastValueOnce) {
  // Maps written by other programs may repeat a key; the map holds it once, at its first place.
  const QByteArray body = QByteArray::fromHex("0101" "6b")  // key "k"
                          + QByteArray::fromHex("0b03000000"                      // map of 3
                                                "040100000061" "0300"             // "a": false
                                                "040100000062" "0301"             // "b": true
                                                "040100000061" "0301");           // "a": true
  const QByteArray bytes = rawFrame(body);
  for (int way : {0, 1, 2}) {
    SCOPED_TRACE(way);
    const Loaded l = load(bytes, way);
    ASSERT_EQ(l.entries.size(), 1u);
    const Value& v = l.entries[0].second;
    // The header counts 3, but "a" occurs twice: false, then true. The size must already be 2
    // before == reads the entries, so the stored count can't simply be passed on.
    EXPECT_EQ(v.toMap().size(), 2u);
    EXPECT_EQ(v, Value(ValueMap{{"a", true}, {"b", true}}));
  }
}

TEST(QuarnEncodedMaps, DamagedMapsFailTheOpenAsWhenDecodedAtOnce) {
  const QByteArray key = QByteArray::fromHex("01016b");
  // rawFrame gives these maps a correct checksum, so nothing but a look at their contents can find
  // the damage. The last one is 101 list headers inside one another, each announcing one element,
  // with nothing inside the innermost.
  const QByteArray maps[] = {
      QByteArray::fromHex("0b01000000" "040100000061" "0402000000c328"),  // bad UTF-8 in a value
      QByteArray::fromHex("0b01000000" "0401000000ff" "00"),              // bad UTF-8 in a key
      QByteArray::fromHex("0b01000000" "040100000061" "0a05000000"),      // list longer than the bytes
      QByteArray::fromHex("0b01000000" "040100000061" "0601000000000000000000f07f"),  // infinite integer
      QByteArray::fromHex("0b01000000" "040100000061" "0d"),              // unknown type id
      QByteArray::fromHex("0b02000000" "040100000061" "00"),              // fewer entries than counted
      QByteArray::fromHex("0b01000000" "040100000061") + QByteArray(101, '\x0a').replace("\x0a", QByteArray::fromHex("0a01000000")),
  };
  for (const QByteArray& map : maps) {
    SCOPED_TRACE(map.toHex().left(60).toStdString());
    // With seven good frames the slices of three hold frames 0 to 2, 3 to 5 and 6 to 7, and the
    // damaged frame is number 7.
    std::vector<FramePtr> before;  // enough for the damaged frame to lie in the third small slice
    for (int i = 0; i < 7; ++i) before.push_back(Frame::make(QString("before%1").arg(i), chat(i)));
    const QByteArray bytes = framesOf(before) + rawFrame(key + map);
    const Loaded eager = load(bytes, 0);
    ASSERT_FALSE(eager.error.isEmpty());
    // Ways 1 to 3 leave maps encoded, yet must report the damage while opening and in the same
    // words; otherwise it would surface at some later read.
    for (int way : {1, 2, 3}) EXPECT_EQ(load(bytes, way).error, eager.error) << way;
  }
}

TEST(QuarnEncodedMaps, ManyThreadsMayReadOneMapAtOnce) {
  const QByteArray bytes = framesOf({Frame::make("c", chat(5))});
  // A map is decoded at its first read, so a fresh load per round is needed to have the threads
  // race for that moment again.
  for (int round = 0; round < 20; ++round) {
    Registry r;
    Keystore ks;
    ASSERT_EQ(FrameHelper::framesFromFile(asFile(bytes), ks, r), -1);
    const Value shared = ks.getValues().front();
    std::vector<std::thread> readers;
    std::atomic<int> right{0};
    for (int t = 0; t < 8; ++t) {
      readers.emplace_back([shared, t, &right] {
        // Odd readers compare the whole map, even ones look up one key and ask for sizes, so
        // either kind of access may be the one that triggers decoding. Results are added up and
        // checked after the joins.
        const bool ok = t % 2 ? shared == chat(5) : shared["lines"].toList().size() == 2 && shared.toMap().size() == 3;
        right += ok;
      });
    }
    for (auto& t : readers) t.join();
    EXPECT_EQ(right.load(), 8);
  }
}

TEST(QuarnLargeBox, ReopensWholeAndItsValuesOutliveTheBox) {
  TempHome home;
  const QString dir = home.file("boxes");
  constexpr int kEntries = 15000;  // over the size from which opening works in bulk
  {
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("big"));
    BoxImpl::Entries entries;
    for (int i = 0; i < kEntries; ++i) entries.emplace_back(QString("chat%1").arg(i, 8, 10, QChar('0')), chat(i));
    entries.emplace_back(7, "an integer key");
    entries.emplace_back(QString::fromUtf8("नमस्ते"), ValueList{1, 2});
    runTask(box->putAll(std::move(entries)));
    runTask(box->deleteKey("chat00000010"));
    runTask(box->close());
  }
  // Guards the test itself: a smaller file would be opened without the bulk route and prove
  // nothing about it.
  ASSERT_GE(QFileInfo(dir + "/big.quarn").size(), FrameHelper::kBulkFrom);

  std::vector<Value> values;
  std::vector<Key> keys;
  {
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("big"));
    // 15000 chats and two other entries, less the deleted one.
    ASSERT_EQ(box->length(), kEntries + 1);
    EXPECT_EQ(box->get(7), Value("an integer key"));
    EXPECT_EQ(box->get(QString::fromUtf8("नमस्ते")), Value(ValueList{1, 2}));
    EXPECT_FALSE(box->containsKey("chat00000010"));
    EXPECT_EQ(box->get("chat00014999"), chat(14999));
    runTask(box->put("chat00000001", "changed"));  // a loaded frame replaced
    // Apart from the few read above, these values leave the box without having been read.
    values = box->values();
    keys = box->keys();
    runTask(box->close());
  }
  // The registry and box are gone; the values still decode, here and on another thread.
  ASSERT_EQ(keys.size(), values.size());
  // Integer keys sort before text keys.
  EXPECT_EQ(keys.front(), Key(7));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  std::thread other([&] {
    for (std::size_t i = 0; i < keys.size(); ++i) {
      const QString k = keys[i].toString();
      if (!k.startsWith("chat")) continue;
      const Value expected = k == "chat00000001" ? Value("changed") : chat(k.mid(4).toInt());
      if (values[i] != expected) ADD_FAILURE() << k.toStdString();
    }
    values.clear();  // freed on this thread
  });
  other.join();
}

TEST(QuarnLargeBox, ADamagedFrameInTheMiddleCutsTheRestAndKeepsIt) {
  TempHome home;
  const QString dir = home.file("boxes");
  std::int64_t cut = 0;
  {
    QuarnImpl q;
    q.init(dir);
    auto box = runTask(q.openBox("big"));
    for (int part = 0; part < 2; ++part) {
      BoxImpl::Entries entries;
      for (int i = 0; i < 8000; ++i) entries.emplace_back(QString("p%1-%2").arg(part).arg(i), chat(i));
      runTask(box->putAll(std::move(entries)));
      if (part == 0) cut = box->backend().writeOffset();
    }
    runTask(box->close());
  }
  QByteArray bytes = fileBytes(dir + "/big.quarn");
  // The 4 length bytes, 6 bytes of key "p1-0" and 5 bytes of map header come first, so offset 20
  // falls in the first map entry. The length stays readable and the checksum has to catch the
  // flip.
  const auto at = static_cast<qsizetype>(cut + 20);  // inside the first frame of part two
  bytes[at] = static_cast<char>(bytes[at] ^ 0x10);
  writeFileBytes(dir + "/big.quarn", bytes);

  QuarnImpl q;
  q.init(dir);
  auto box = runTask(q.openBox("big"));
  // Only part one survives: the 7999 intact frames after the damaged one are cut off with it.
  EXPECT_EQ(box->length(), 8000);
  EXPECT_EQ(box->get("p0-7999"), chat(7999));
  EXPECT_FALSE(box->containsKey("p1-0"));
  EXPECT_EQ(QFileInfo(dir + "/big.quarn").size(), cut);
  const QStringList damaged = QDir(dir).entryList({"*.damaged"}, QDir::Files);
  ASSERT_EQ(damaged.size(), 1);
  EXPECT_EQ(fileBytes(dir + "/" + damaged[0]), bytes.mid(static_cast<qsizetype>(cut)));
}
