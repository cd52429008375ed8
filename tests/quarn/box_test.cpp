// The registry and the box operations as the program uses them.
#include "registry_fixture.h"

#include "quarn/crc32.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;

namespace {

// Gives the text of a thrown std::exception, or an empty string if nothing was thrown. Comparing
// with the expected message therefore also fails when the call unexpectedly succeeds.
template <typename F>
QString errorOf(F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

class QuarnBox : public RegistryFixture {
protected:
  QuarnBox() : RegistryFixture("chats") {}
};

}  // namespace

TEST_F(QuarnBox, InitInDocumentsUsesTheDocumentsFolder) {
#ifdef _WIN32
  GTEST_SKIP() << "Documents is the user's known folder on Windows; a test cannot move it";
#endif
  QuarnImpl q;
  runTask(q.initInDocuments());
  const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  // The folder must lie inside the test's temporary home; otherwise the box would be made among
  // the user's own documents.
  EXPECT_TRUE(docs.startsWith(home.path()));
  EXPECT_EQ(q.homePath(), docs);
  auto box = runTask(q.openBox<ValueMap>("virtual_amin_chats"));
  EXPECT_TRUE(QFile::exists(docs + "/virtual_amin_chats.quarn"));
  EXPECT_TRUE(QFile::exists(docs + "/virtual_amin_chats.lock"));
  EXPECT_EQ(q.box<ValueMap>("virtual_amin_chats"), box);
}

TEST_F(QuarnBox, RegistryNamesAndStates) {
  // This registry gets a file system but no init call, so it has no folder to put a box in.
  QuarnImpl noHome(fs);
  EXPECT_EQ(errorOf([&] { runTask(noHome.openBox("x")); }),
            "QuarnError: You need to initialize Quarn or provide a path to store the box.");

  auto box = open("MixedCase");
  // Names are folded to lower case for the lookup and for the files alike: "MixedCase" is found as
  // "mixedcase" and stored in mixedcase.quarn.
  EXPECT_EQ(quarn->box("mixedcase"), box);
  EXPECT_TRUE(QFile::exists(dir + "/mixedcase.quarn"));  // the missing folder was made
  EXPECT_TRUE(QFile::exists(dir + "/mixedcase.lock"));
  // The value type belongs to an open box. Asking for it with another type is an error, not a
  // conversion.
  EXPECT_EQ(errorOf([&] { quarn->box<ValueMap>("MIXEDCASE"); }),
            "QuarnError: The box \"mixedcase\" is already open and of type Box<dynamic>.");
  EXPECT_EQ(errorOf([&] { quarn->box("other"); }),
            "QuarnError: Box not found. Did you forget to call Quarn.openBox()?");

  // Path steps, separators, an empty name, a dot, a space and a non-ASCII letter are all refused.
  // The name becomes part of a file name, so "../escape" would otherwise leave the folder.
  for (const char* bad : {"../escape", "a/b", "", "name.quarn", "with space", "ü"}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(errorOf([&] { runTask(quarn->openBox(bad)); }).contains("Invalid box name"));
  }
  EXPECT_FALSE(QFile::exists(home.path() + "/escape.quarn"));

  QuarnImpl slash(fs);
  slash.init(dir + "/");
  // The first registry has to let go of the box, since a second one cannot open it while it is
  // locked.
  runTask(box->close());
  auto again = runTask(slash.openBox("mixedcase"));
  // The slash at the end of the folder must not be doubled in the path.
  EXPECT_EQ(again->path(), dir + "/mixedcase.quarn");
}

TEST_F(QuarnBox, ConcurrentOpensShareOneBox) {
  auto first = quarn->openBox("chats");
  // Asked for before the first open is awaited, so the registry must hand out the open already
  // under way instead of starting another.
  auto second = quarn->openBox("chats");
  auto a = runTask(std::move(first));
  auto b = runTask(std::move(second));
  EXPECT_EQ(a, b);
  // One lock call shows that the opening ran once. The later "Chats" finds the open box and leaves
  // the count at 1.
  EXPECT_EQ(fs->calls(FaultyFileSystem::Op::Lock), 1);
  EXPECT_EQ(runTask(quarn->openBox("Chats")), a);
  EXPECT_EQ(fs->calls(FaultyFileSystem::Op::Lock), 1);
}

TEST_F(QuarnBox, FailedOpenLeavesTheNameFree) {
  QDir().mkpath(dir);
  // A frame with a right checksum but an unknown value id.
  QByteArray body = QByteArray::fromHex("0e000000" "0001000000" "0d");
  const auto crc = Crc32::compute(reinterpret_cast<const std::uint8_t*>(body.constData()), 0, 10);
  body.append(reinterpret_cast<const char*>(&crc), 4);
  writeFileBytes(dir + "/bad.quarn", body);
  EXPECT_TRUE(errorOf([&] { runTask(quarn->openBox("bad")); }).contains("unknown typeId: 13"));
  // A failed open gives back all it took: the name is not registered, the lock file is gone and
  // the data file keeps its bytes.
  EXPECT_FALSE(quarn->isBoxOpen("bad"));
  EXPECT_EQ(fileBytes(dir + "/bad.quarn"), body);  // nothing cut
  EXPECT_FALSE(QFile::exists(dir + "/bad.lock"));
  // The same name is tried again with an empty file, which is a valid box without entries. It
  // would fail if the registry still remembered the first attempt.
  writeFileBytes(dir + "/bad.quarn", {});
  EXPECT_NO_THROW(open("bad"));
}

TEST_F(QuarnBox, WritesShowAtOnceAndEventsFollowTheCall) {
  auto box = open();
  EventLog log(*box);
  auto put = box->put("k", "v");
  EXPECT_EQ(box->get("k"), Value("v"));  // before the file has it
  EXPECT_TRUE(log.events.empty());  // events come after the call
  runTask(std::move(put));
  drain(*box);
  EXPECT_EQ(log.events, std::vector<BoxEvent>{ev("k", "v")});

  EXPECT_EQ(box->get("absent", "fallback"), Value("fallback"));
  runTask(box->put("none", Value()));
  // A stored null is an entry. The fallback is for absent keys only, so "none" gives null where
  // "absent" gives "fallback".
  EXPECT_EQ(box->get("none", "fallback"), Value());
  EXPECT_TRUE(box->containsKey("none"));

  log.events.clear();
  // Deleting absent keys and putting an empty batch must not add a frame, so the write offset
  // stays where it is and no event is sent.
  const auto before = box->backend().writeOffset();
  runTask(box->deleteAll({"absent", "other"}));
  runTask(box->putAll({}));
  drain(*box);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(box->backend().writeOffset(), before);

  // The batch names "a" twice. Both writes send an event, in order, and the last one wins, so "a"
  // ends as 3.
  runTask(box->putAll({{"a", 1}, {"b", 2}, {"a", 3}}));
  runTask(box->deleteKey("b"));
  drain(*box);
  EXPECT_EQ(log.events, (std::vector<BoxEvent>{ev("a", 1), ev("b", 2), ev("a", 3), ev("b")}));
  EXPECT_EQ(box->keys(), (std::vector<Key>{"a", "k", "none"}));
}

TEST_F(QuarnBox, BatchIsOneWriteWithConsecutiveOffsets) {
  auto box = open();
  // Taken after the open, so that writes made while opening do not count.
  const int writes = fs->calls(FaultyFileSystem::Op::Write);
  runTask(box->putAll({{1, "x"}, {2, "yy"}, {3, "zzz"}}));
  EXPECT_EQ(fs->calls(FaultyFileSystem::Op::Write), writes + 1);
  std::int64_t at = 0;
  // Each frame must start where the one before it ends: lengths p, q and r give offsets 0, p and p
  // + q. The sum is also the file size, so nothing stands before, between or after the frames.
  for (const auto& f : box->keystore().frames()) {
    EXPECT_EQ(f->offset, at);
    at += f->length;
  }
  EXPECT_EQ(at, box->backend().writeOffset());
  EXPECT_EQ(QFileInfo(box->path()).size(), at);
}

TEST_F(QuarnBox, EveryKindSurvivesCloseAndReopen) {
  // 0 and 4294967295 are the two ends of the integer key range. "refs" names one key that exists
  // and one that does not.
  const BoxImpl::Entries entries = {
      {0, Value()},
      {4294967295LL, 7},
      {"real", 2.5},
      {"flag", true},
      {"text", QString::fromUtf8("नमस्ते")},
      {"bytes", QByteArray("\0\1\2", 3)},
      {"ints", Value::intList({1, -2})},
      {"reals", Value::doubleList({0.1})},
      {"flags", Value::boolList({true})},
      {"texts", Value::stringList({"a"})},
      {"mixed", ValueList{1, "a", Value()}},
      {"chat", ValueMap{{"title", "New Chat"}, {"isPinned", false}, {"lines", ValueList{ValueMap{{"q", "?"}}}}}},
      {"when", DateTime(1700000000000, true)},
      {"local", DateTimeWithoutTz(12)},
      {"big", *BigInt::parse("99999999999999999999")},
      {"refs", QuarnListImpl("chats", {Key("text"), Key("gone")})},
  };
  {
    auto box = open();
    runTask(box->putAll(entries));
    runTask(box->close());
  }
  // A new box object is built from the file here, so the comparisons below test what was stored
  // and not what was in memory.
  auto box = open();
  ASSERT_EQ(box->length(), static_cast<std::int64_t>(entries.size()));
  for (const auto& [k, v] : entries) {
    SCOPED_TRACE(k.debugText().toStdString());
    EXPECT_EQ(box->get(k), v);
  }
  // The reference list resolves through the same registry.
  const ValueList& members = box->get("refs").toQuarnList().members();
  // "gone" has no entry and is left out, so only the value of "text" remains.
  ASSERT_EQ(members.size(), 1u);
  EXPECT_EQ(members[0], Value(QString::fromUtf8("नमस्ते")));
  // Integer keys sort before string keys, and 0 is the lowest of them.
  EXPECT_EQ(box->toMap().front().first, Key(0));
}

TEST_F(QuarnBox, RefusesWhatTheFileCannotHoldBeforeAnyChange) {
  auto box = open();
  auto maps = runTask(quarn->openBox<ValueMap>("maps"));
  EventLog log(*box);
  // Each row is just outside a limit or not valid text: integer keys beyond 0 to 4294967295, a key
  // and a box name of 256 characters, lone surrogates in a key, in a value and deep inside a
  // nested one, and a time one millisecond past the maximum.
  const std::pair<Key, Value> bad[] = {
      {Key(-1), 1},
      {Key(4294967296LL), 1},
      {Key(QString(256, 'k')), 1},
      {Key(QString(QChar(0xDC00))), 1},
      {"k", QString(QChar(0xD800)) + "x"},
      {"k", ValueMap{{"nested", Value::stringList({QString(QChar(0xD834))})}}},
      {"k", QuarnListImpl(QString(256, 'b'), {})},
      {"k", DateTime(DateTime::kMaxMsecs + 1, true)},
  };
  for (const auto& [k, v] : bad) {
    SCOPED_TRACE(k.debugText().toStdString());
    // A good entry goes first in each batch. If checking and applying were mixed, "fine" would be
    // left behind and the length below would not be 0.
    EXPECT_THROW(runTask(box->putAll({{"fine", 1}, {k, v}})), QuarnError);
  }
  EXPECT_THROW(runTask(maps->put("k", "not a map")), QuarnError);
  // A typed box still takes null.
  EXPECT_NO_THROW(runTask(maps->put("k", Value())));
  drain(*box);
  EXPECT_TRUE(log.events.empty());
  EXPECT_EQ(box->length(), 0);
  EXPECT_EQ(QFileInfo(box->path()).size(), 0);
}

TEST_F(QuarnBox, CompactionThresholds) {
  struct Case {
    int entries, replacements;
    bool compacts;
  };
  // Each pair stands on either side of one limit. With 500 entries, 75 replacements are exactly 15
  // percent and 76 are more; with 20 entries, the share is far higher and the count decides, 60
  // against 61. Both limits must be passed, not just reached.
  const Case cases[] = {{500, 75, false}, {500, 76, true}, {20, 60, false}, {20, 61, true}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(QString("%1 entries, %2 replacements").arg(c.entries).arg(c.replacements).toStdString());
    // Each case has a box of its own, t0 to t3, so dead frames do not carry over.
    auto box = open(QString("t%1").arg(n++));
    BoxImpl::Entries all;
    for (int i = 0; i < c.entries; ++i) all.emplace_back(i, i);
    runTask(box->putAll(all));
    // Each replacement leaves one dead frame. With 20 entries the keys are gone round three times,
    // and the 61st put falls on key 0 again.
    for (int i = 0; i < c.replacements; ++i) runTask(box->put(i % c.entries, -i));
    drain(*box);
    // Every case makes dead frames, so a count of zero can only mean that a compaction ran.
    EXPECT_EQ(box->keystore().deletedEntries() == 0, c.compacts);
    if (c.compacts) {
      std::int64_t live = 0;
      for (const auto& f : box->keystore().frames()) live += f->length;
      EXPECT_EQ(QFileInfo(box->path()).size(), live);
    }
  }
}

TEST_F(QuarnBox, CompactionKeepsLiveFramesAndLaterWrites) {
  auto box = open();
  // Ten puts on two keys leave eight dead frames. Key 0 is last written at i = 8 with 18
  // characters and key 1 at i = 9 with 19, which is what the reopened box must show.
  for (int i = 0; i < 10; ++i) runTask(box->put(i % 2, QString(10 + i, 'x')));
  auto compaction = box->compact();
  auto later = box->put(7, "after");  // queued behind the compaction
  // An offset of -1 marks a frame that is in memory but has no place in the file yet.
  EXPECT_EQ(box->keystore().getNode(7)->value->offset, -1);
  runTask(std::move(compaction));
  runTask(std::move(later));
  EXPECT_EQ(box->keystore().deletedEntries(), 0);
  std::int64_t total = 0;
  for (const auto& f : box->keystore().frames()) total += f->length;
  // Only the three live frames are left: keys 0 and 1 from the compaction, and key 7 appended
  // after it.
  EXPECT_EQ(QFileInfo(box->path()).size(), total);
  EXPECT_FALSE(QFile::exists(dir + "/chats.quarnc"));
  runTask(box->close());
  box = open();
  EXPECT_EQ(box->get(0), Value(QString(18, 'x')));
  EXPECT_EQ(box->get(1), Value(QString(19, 'x')));
  EXPECT_EQ(box->get(7), Value("after"));
}

TEST_F(QuarnBox, ClearRemovesEarlierEntriesButKeepsWritesIssuedWhileItWaited) {
  auto box = open();
  runTask(box->putAll({{"a", 1}, {"b", 2}}));
  EventLog log(*box);
  auto before = box->put("c", 3);  // pending when the clear is issued
  auto clear = box->clear();
  auto during = box->put("d", 4);  // issued while the clear waits
  auto overwrite = box->put("a", 10);
  // The clear takes what was written before it was issued. "c" still counts as earlier though it
  // was pending, while "d" and the new "a" came later and stay.
  EXPECT_EQ(runTask(std::move(clear)), 2);  // b and c; "a" already holds a newer write
  runTask(std::move(before));
  runTask(std::move(during));
  runTask(std::move(overwrite));
  drain(*box);
  EXPECT_EQ(box->keys(), (std::vector<Key>{"a", "d"}));
  EXPECT_EQ(box->get("a"), Value(10));
  runTask(box->close());
  // The file must agree with memory: the later writes have to land after the cut, or the reopened
  // box would miss them.
  box = open();
  EXPECT_EQ(box->keys(), (std::vector<Key>{"a", "d"}));
  EXPECT_EQ(box->get("a"), Value(10));

  EventLog log2(*box);
  EXPECT_EQ(runTask(box->clear()), 2);
  drain(*box);
  // A clear sends one deletion event for each key it removes, in key order.
  EXPECT_EQ(log2.events, (std::vector<BoxEvent>{ev("a"), ev("d")}));
}

TEST_F(QuarnBox, ClosedBoxRefusesEverythingButToMap) {
  auto box = open();
  runTask(box->put("k", "v"));
  runTask(box->close());
  EXPECT_FALSE(QFile::exists(dir + "/chats.lock"));
  EXPECT_FALSE(quarn->isBoxOpen("chats"));
  const QString closed = "QuarnError: Box has already been closed.";
  EXPECT_EQ(errorOf([&] { box->get("k"); }), closed);
  EXPECT_EQ(errorOf([&] { box->keys(); }), closed);
  EXPECT_EQ(errorOf([&] { runTask(box->put("k", 1)); }), closed);
  EXPECT_EQ(errorOf([&] { runTask(box->clear()); }), closed);
  EXPECT_EQ(errorOf([&] { runTask(box->compact()); }), closed);
  EXPECT_EQ(box->toMap().size(), 1u);
  // Closing twice does nothing the second time.
  EXPECT_NO_THROW(runTask(box->close()));
  // The old box is still held here, so a different pointer means that a new object was made.
  EXPECT_NE(open(), box);
}

TEST_F(QuarnBox, ListenableSubscribesWithItsFirstListener) {
  auto box = open();
  BoxListenable listenable(box);
  int a = 0, b = 0;
  auto idA = listenable.addListener([&] { ++a; });
  auto idB = listenable.addListener([&] { ++b; });
  runTask(box->putAll({{"x", 1}, {"y", 2}}));
  drain(*box);
  // Listeners are called once for each event, not for each batch, so two entries make two calls.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 2);
  listenable.removeListener(idA);
  listenable.removeListener(idB);
  // The subscription ends with the last listener and starts again with the next one added.
  EXPECT_FALSE(listenable.isSubscribed());
  listenable.addListener([&] { ++a; });
  EXPECT_TRUE(listenable.isSubscribed());
  runTask(box->deleteKey("x"));
  drain(*box);
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 2);
}

TEST_F(QuarnBox, LeftoverCompactionCopies) {
  QDir().mkpath(dir);
  {
    auto box = open("a");
    runTask(box->put(1, "kept"));
    runTask(box->close());
  }
  QFile::copy(dir + "/a.quarn", dir + "/a.quarnc");
  // With both files present, the data file wins and the copy is deleted unread, so junk in it does
  // no harm.
  writeFileBytes(dir + "/a.quarnc", QByteArray("junk"));
  auto a = open("a");
  EXPECT_FALSE(QFile::exists(dir + "/a.quarnc"));
  EXPECT_EQ(a->get(1), Value("kept"));
  runTask(a->close());

  // Now only a copy exists, as if the data file was gone before the rename. The open takes the
  // copy over as the data file.
  QFile::rename(dir + "/a.quarn", dir + "/b.quarnc");
  auto b = open("b");
  EXPECT_EQ(b->get(1), Value("kept"));
  EXPECT_TRUE(QFile::exists(dir + "/b.quarn"));
  EXPECT_FALSE(QFile::exists(dir + "/b.quarnc"));
}

TEST_F(QuarnBox, SecondRegistryCannotOpenALockedBoxNorTouchItsFiles) {
  auto box = open();
  // An ordinary open would clear away this copy. The refused one must leave it, because the holder
  // might be in the middle of a compaction.
  QFile::copy(box->path(), dir + "/chats.quarnc");
  QuarnImpl other(fs);
  other.init(dir);
  const QString error = errorOf([&] { runTask(other.openBox("chats")); });
  EXPECT_TRUE(error.startsWith("QuarnError: The box \"chats\" is already open in another running program")) << error.toStdString();
  // The failed open neither deleted the holder's lock file nor cleaned up beside the open box.
  EXPECT_TRUE(QFile::exists(dir + "/chats.lock"));
  EXPECT_TRUE(QFile::exists(dir + "/chats.quarnc"));
  runTask(box->put("still", "works"));
  runTask(box->close());
  EXPECT_EQ(runTask(other.openBox("chats"))->get("still"), Value("works"));
}

TEST_F(QuarnBox, DestroyingTheRegistryFlushesQueuedWrites) {
  auto box = open();
  // The returned tasks are dropped, but the writes stay queued in the box.
  for (int i = 0; i < 100; ++i) box->put(i, i);  // not awaited
  // Ending the registry must write the queue and release the lock even though this test still
  // holds the box.
  reopenRegistry();
  EXPECT_FALSE(QFile::exists(dir + "/chats.lock"));
  EXPECT_EQ(open()->length(), 100);
}
