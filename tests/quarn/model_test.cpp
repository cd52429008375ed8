// Random operation sequences with random I/O failures, checked against a plain map.
#include "quarn_test_util.h"

#include "faulty_file_system.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace zemlora::quarn;
using namespace zemlora::quarn::test;
using zemlora::test::TempHome;
using Op = FaultyFileSystem::Op;

namespace {

struct KeyLess {
  // The box lists its entries in the order of Key::compare, and toMap() is checked against this
  // map entry by entry, so the oracle has to sort by the same function.
  bool operator()(const Key& a, const Key& b) const { return Key::compare(a, b) < 0; }
};
using Oracle = std::map<Key, Value, KeyLess>;

BoxImpl::Entries entriesOf(const Oracle& o) { return BoxImpl::Entries(o.begin(), o.end()); }

// One issued operation and how it changes the oracle if it succeeds.
struct Issued {
  QCoro::Task<void> task;
  std::function<void(Oracle&)> apply;
};

}  // namespace

TEST(QuarnModel, RandomOperationsWithFailuresMatchTheOracle) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    TempHome home;
    std::mt19937 rng(seed);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(rng) < p; };
    auto pick = [&](int n) { return std::uniform_int_distribution<>(0, n - 1)(rng); };
    auto fs = std::make_shared<FaultyFileSystem>();
    bool faults = true;
    // The flag faults is read at the time of the call. It is turned off while a box is opened or
    // drained, so failures fall on the operations of the steps below.
    fs->setPredicate([&](Op op, const QString&) {
      if (!faults) return false;
      switch (op) {
        case Op::Write: return chance(0.08);
        case Op::Truncate: case Op::Sync: case Op::Rename: case Op::SyncFolder: case Op::Read: return chance(0.1);
        default: return false;
      }
    });
    auto quarn = std::make_unique<QuarnImpl>(fs);
    quarn->init(home.file("m"));
    faults = false;
    auto box = runTask(quarn->openBox("model"));
    faults = true;
    Oracle oracle;
    auto randomKey = [&]() -> Key { return chance(0.5) ? Key(pick(40)) : Key(QString("k%1").arg(pick(40))); };
    auto randomValue = [&]() -> Value {
      switch (pick(4)) {
        case 0: return Value(pick(1000));
        case 1: return Value(QString(pick(30), 'x'));
        case 2: return Value(ValueMap{{"n", pick(5)}, {"l", ValueList{true, Value()}}});
        // A null value is still an entry: the oracle keeps the key, so the box must not treat such
        // a put as a delete.
        default: return Value();
      }
    };

    for (int step = 0; step < 150; ++step) {
      // Several operations issued in one turn, then awaited in order.
      std::vector<Issued> issued;
      const int burst = 1 + pick(4);
      for (int i = 0; i < burst; ++i) {
        // Out of 100: 45 puts, 15 batches, 25 deletes, 7 clears and 8 compactions.
        const int what = pick(100);
        if (what < 45) {
          Key k = randomKey();
          Value v = randomValue();
          issued.push_back({box->put(k, v), [k, v](Oracle& o) { o[k] = v; }});
        } else if (what < 60) {
          BoxImpl::Entries batch;
          // Keys may repeat within a batch; the oracle then ends up with the last value, and the
          // box has to as well.
          for (int j = 0, n = 1 + pick(5); j < n; ++j) batch.emplace_back(randomKey(), randomValue());
          issued.push_back({box->putAll(batch), [batch](Oracle& o) {
                              for (const auto& [k, v] : batch) o[k] = v;
                            }});
        } else if (what < 85) {
          std::vector<Key> keys;
          for (int j = 0, n = 1 + pick(3); j < n; ++j) keys.push_back(randomKey());
          issued.push_back({box->deleteAll(keys), [keys](Oracle& o) {
                              for (const auto& k : keys) o.erase(k);
                            }});
        } else if (what < 92) {
          // The box is passed as a parameter, which the coroutine keeps, and not captured: the
          // lambda is a temporary and is gone while the coroutine may still be waiting. The
          // wrapper also drops the result of clear().
          auto clear = [](std::shared_ptr<BoxImpl> b) -> QCoro::Task<void> { co_await b->clear(); }(box);
          issued.push_back({std::move(clear), [](Oracle& o) { o.clear(); }});
        } else {
          // Success or failure, compacting must leave the contents as they were.
          issued.push_back({box->compact(), [](Oracle&) {}});
        }
      }
      // The whole burst was issued before its results were awaited, so a failed operation has to
      // vanish from the box without taking a later one of the same burst with it.
      for (auto& op : issued) {
        bool ok = true;
        try {
          runTask(std::move(op.task));
        } catch (const QuarnError&) {
          ok = false;
        }
        if (ok) op.apply(oracle);
      }
      ASSERT_EQ(box->toMap(), entriesOf(oracle)) << "step " << step;
      ASSERT_EQ(box->keystore().pendingTransactions(), 0u);

      if (chance(0.05)) {
        faults = false;
        drain(*box);
        box.reset();
        quarn = std::make_unique<QuarnImpl>(fs);
        quarn->init(home.file("m"));
        box = runTask(quarn->openBox("model"));
        ASSERT_EQ(box->toMap(), entriesOf(oracle)) << "after reopen at step " << step;
        faults = true;
      }
    }
    faults = false;
    drain(*box);
    box.reset();
    quarn = std::make_unique<QuarnImpl>(fs);
    quarn->init(home.file("m"));
    EXPECT_EQ(runTask(quarn->openBox("model"))->toMap(), entriesOf(oracle));
    // Without a single injected failure the run would not have tested what it is for.
    EXPECT_GT(fs->failures(), 0);
  }
}
