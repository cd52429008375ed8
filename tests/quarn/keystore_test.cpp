// The in-memory index: key order, counting dead frames, and undoing failed writes.
#include "quarn/keystore.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace zemlora::quarn;

namespace {

struct Recorder {
  // Declared before sub, so it is built first and destroyed last: the vector outlives the
  // subscription whose callback fills it.
  std::vector<BoxEvent> events;
  ChangeNotifier::Subscription sub;
  // The callback holds this, so a Recorder has to stay at one address while it is subscribed.
  explicit Recorder(Keystore& ks) : sub(ks.notifier().watch([this](const BoxEvent& e) { events.push_back(e); })) {}
  std::vector<BoxEvent> take() {
    // Lets deliveries waiting in the event loop arrive first, so that the result holds what
    // happened up to this call.
    QCoreApplication::processEvents();
    auto out = std::move(events);
    // A moved-from vector has no promised content, so it is emptied for the next round.
    events.clear();
    return out;
  }
};

// Without v the event carries none, the value these tests expect when a key is removed.
BoxEvent ev(Key k, Value v = Value()) { return BoxEvent{std::move(k), std::move(v), false}; }

Value valueOf(const Keystore& ks, const Key& k) {
  auto* n = ks.getNode(k);
  // The marker keeps a missing key apart from a stored none.
  return n ? n->value->value : Value("<absent>");
}

}  // namespace

TEST(QuarnKeystore, KeyOrderPutsIntegersFirstThenCodeUnits) {
  Keystore ks;
  for (Key k : {Key(10), Key(2), Key("b"), Key("a"), Key("B"), Key(300), Key("ab"), Key(QString::fromUtf8("\xf0\x9f\x8c\xbe")),
                Key(QString(QChar(0xFFFD)))})
    ks.insert(Frame::make(k, 1), false);
  // Numbers sort by value, 2 before 10; "B" (0x42) comes before "a" (0x61), and a prefix before
  // the longer text.
  std::vector<Key> expected = {2, 10, 300, "B", "a", "ab", "b", QString::fromUtf8("\xf0\x9f\x8c\xbe"), QString(QChar(0xFFFD))};
  EXPECT_EQ(ks.getKeys(), expected);  // a surrogate pair (0xD83C…) sorts before U+FFFD by code units
}

TEST(QuarnKeystore, InsertCountsReplacedFramesAndReportsEveryNewValue) {
  Keystore ks;
  Recorder rec(ks);
  ks.insert(Frame::make("k", 1));
  // An equal value still makes the earlier frame dead and still sends an event; values are not
  // compared.
  ks.insert(Frame::make("k", 1));
  EXPECT_EQ(ks.length(), 1);
  EXPECT_EQ(ks.deletedEntries(), 1);
  ks.insert(Frame::deleted("absent"));
  EXPECT_EQ(ks.deletedEntries(), 1);
  EXPECT_EQ(rec.take(), (std::vector<BoxEvent>{ev("k", 1), ev("k", 1)}));
  // With nothing to change, no transaction is opened, so a false result must not be followed by a
  // commit or cancel.
  EXPECT_FALSE(ks.beginTransaction({Frame::deleted("absent")}));
  EXPECT_EQ(ks.pendingTransactions(), 0u);
  EXPECT_TRUE(rec.take().empty());
}

TEST(QuarnKeystore, CancelRestoresOrRemoves) {
  Keystore ks;
  ks.insert(Frame::make("k", "old"), false);
  Recorder rec(ks);
  ASSERT_TRUE(ks.beginTransaction({Frame::make("k", "new"), Frame::make("fresh", 1)}));
  ks.cancelTransaction();
  EXPECT_EQ(valueOf(ks, "k"), Value("old"));
  EXPECT_FALSE(ks.getNode("fresh"));
  // A transaction shows at once, before it is committed: two events for the new values, then two
  // for undoing them.
  EXPECT_EQ(rec.take(), (std::vector<BoxEvent>{ev("k", "new"), ev("fresh", 1), ev("k", "old"), ev("fresh")}));
}

TEST(QuarnKeystore, CancelHandsRestoringToLaterPendingWrites) {
  {
    SCOPED_TRACE("k absent; writes a then b; the first fails, then the second");
    Keystore ks;
    Recorder rec(ks);
    ks.beginTransaction({Frame::make("k", "a")});
    ks.beginTransaction({Frame::make("k", "b")});
    rec.take();
    // Cancels the oldest pending write, a. The later b is what readers see, so nothing visible
    // changes and no event is sent.
    ks.cancelTransaction();
    EXPECT_EQ(valueOf(ks, "k"), Value("b"));
    EXPECT_TRUE(rec.take().empty());
    ks.cancelTransaction();
    // Back to the state before a, not to a itself, which has already failed.
    EXPECT_FALSE(ks.getNode("k"));
    EXPECT_EQ(rec.take(), std::vector<BoxEvent>{ev("k")});
  }
  {
    SCOPED_TRACE("k was x; writes a then b; both fail");
    Keystore ks;
    ks.insert(Frame::make("k", "x"), false);
    ks.beginTransaction({Frame::make("k", "a")});
    ks.beginTransaction({Frame::make("k", "b")});
    ks.cancelTransaction();
    EXPECT_EQ(valueOf(ks, "k"), Value("b"));
    ks.cancelTransaction();
    EXPECT_EQ(valueOf(ks, "k"), Value("x"));
  }
  {
    SCOPED_TRACE("k was x; a delete then a put; the delete fails, the put commits");
    Keystore ks;
    ks.insert(Frame::make("k", "x"), false);
    ks.beginTransaction({Frame::deleted("k")});
    ks.beginTransaction({Frame::make("k", "b")});
    // The failed delete leaves x as the value to restore for the put; the commit then makes that
    // unnecessary.
    ks.cancelTransaction();
    ks.commitTransaction();
    EXPECT_EQ(valueOf(ks, "k"), Value("b"));
  }
}

TEST(QuarnKeystore, CommittedFramesIgnorePendingWrites) {
  Keystore ks;
  auto a = Frame::make("a", 1);
  auto b = Frame::make("b", 2);
  a->offset = 0;
  b->offset = 20;
  ks.insert(a, false);
  ks.insert(b, false);
  ks.beginTransaction({Frame::make("a", 10), Frame::deleted("b"), Frame::make("c", 3)});
  // The transaction replaces a, deletes b and adds c, yet the two frames from before it are
  // returned and c is left out.
  auto committed = ks.committedFrames();
  ASSERT_EQ(committed.size(), 2u);
  // The order of the result is not fixed, so both are accepted.
  EXPECT_TRUE((committed[0] == a && committed[1] == b) || (committed[0] == b && committed[1] == a));
}

TEST(QuarnKeystore, ClearEmitsOneDeletionPerEntryInKeyOrder) {
  Keystore ks;
  for (Key k : {Key("c"), Key("a"), Key(5)}) ks.insert(Frame::make(k, 1), false);
  ks.insert(Frame::make("a", 2), false);
  Recorder rec(ks);
  // Counts entries, not frames: the second put of "a" left a dead frame that is not among the 3.
  EXPECT_EQ(ks.clear(), 3);
  EXPECT_EQ(ks.length(), 0);
  EXPECT_EQ(ks.deletedEntries(), 0);
  EXPECT_EQ(rec.take(), (std::vector<BoxEvent>{ev(5), ev("a"), ev("c")}));
}

TEST(QuarnKeystore, SkipListStaysWithinTwelveLevels) {
  Keystore ks;
  int previous = 1;
  for (int i = 0; i < 20000; ++i) {
    // 7919 shares no factor with 20000, so the keys 0 to 19999 come once each in scattered order:
    // 0, 7919, 15838, 3757.
    ks.insert(Frame::make((i * 7919) % 20000, i), false);
    const int h = ks.store().height();
    EXPECT_LE(h, 12);
    // One insert may raise the list by a single level at most.
    EXPECT_LE(h - previous, 1);
    previous = h;
  }
  EXPECT_EQ(ks.length(), 20000);
  std::int64_t last = -1;
  for (const auto& k : ks.getKeys()) {
    // Strictly greater, so a duplicate key fails as well as a wrong order; -1 lies below the
    // smallest key.
    EXPECT_GT(k.toInt(), last);
    last = k.toInt();
  }
  for (int i = 0; i < 20000; i += 2) ks.insert(Frame::deleted(i), false);
  EXPECT_EQ(ks.length(), 10000);
  EXPECT_FALSE(ks.getNode(4));
  EXPECT_TRUE(ks.getNode(5));
}

// Appends past the last key skip the search; removals (also of the last key) must not leave that
// shortcut pointing at the wrong end of the list.
TEST(QuarnKeystore, MixedInsertsAndRemovalsKeepOrderAndOneNodePerKey) {
  std::mt19937 rng(11);
  // The generator runs on from round to round, so the rounds differ, while the fixed seed makes a
  // failure repeatable.
  for (int round = 0; round < 200; ++round) {
    Keystore ks;
    std::map<int, int> oracle;
    for (int step = 0; step < 300; ++step) {
      // With 40 keys and 300 steps, replacing, removing absent keys and removing the last key all
      // come up often.
      const int k = static_cast<int>(rng() % 40);
      if (rng() % 3 == 0) {
        ks.insert(Frame::deleted(k), false);
        oracle.erase(k);
      } else {
        ks.insert(Frame::make(k, step), false);
        oracle[k] = step;
      }
      // Checked after each step, so a failure names the first operation that went wrong.
      ASSERT_EQ(ks.length(), static_cast<std::int64_t>(oracle.size())) << "round " << round << " step " << step;
    }
    std::vector<Key> expected;
    // std::map walks its integers upwards, the order getKeys must give.
    for (const auto& [k, v] : oracle) {
      expected.emplace_back(k);
      ASSERT_EQ(valueOf(ks, k), Value(v));
    }
    ASSERT_EQ(ks.getKeys(), expected);
  }
}
