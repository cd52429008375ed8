// The box store against SQLite (WAL), LevelDB and LMDB on the same workloads, run side by side.
// Each workload runs for each engine in a child process of its own, so the peak memory reported
// is that engine's alone. Ratios are peer time / box store time: above 1.0 the box store is faster.
// A workload may first prepare its folder in another child process, as a program run earlier
// would have left it: reopening then starts in a fresh process, as the program does at start-up.
#include "quarn/box.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <leveldb/db.h>
#include <leveldb/write_batch.h>
#include <lmdb.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zemlora::quarn;
using Clock = std::chrono::steady_clock;

namespace {

int kEntries = 100000;  // overridable by the first argument
constexpr int kBatch = 1000;

std::string keyOf(int i) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "chat%08d", i);
  return buf;
}

// About the size of one stored chat line.
Value chatValue(int i) {
  return ValueMap{{"title", QString("Chat %1").arg(i)},
                  {"isPinned", false},
                  {"lines", ValueList{QString("How big is one bigha in Bihar? %1").arg(i), QString("27,220 sq.ft")}}};
}
std::string peerValue(int i) {
  std::string s = "{title: Chat " + std::to_string(i) + ", isPinned: false, lines: [How big is one bigha in Bihar? " +
                  std::to_string(i) + ", 27,220 sq.ft]}";
  return s;
}

template <typename T>
T wait(QCoro::Task<T> task) {
  std::optional<T> v;
  QCoro::waitFor([](QCoro::Task<T> t, std::optional<T>& out) -> QCoro::Task<void> { out = co_await std::move(t); }(
      std::move(task), v));
  return std::move(*v);
}
void wait(QCoro::Task<void> task) { QCoro::waitFor(std::move(task)); }

// ---- engines ---------------------------------------------------------------------------------

// The inputs of the next puts: (key number, value number) pairs, turned into each engine's own
// keys and values by `stage` before the clock runs, so that only the stores are timed.
using Items = std::vector<std::pair<int, int>>;

struct Engine {
  virtual ~Engine() = default;
  virtual void open(const std::string& dir) = 0;
  virtual void stage(const Items& items) = 0;  // replaces what was staged
  virtual void put(std::size_t staged) = 0;  // waits for the write
  virtual void putNoWait(std::size_t staged) { put(staged); }
  virtual void finishWrites() {}
  virtual void putBatch() = 0;  // everything staged, as one batch
  virtual std::size_t scanAll() = 0;  // visits every entry
  // Visits every entry and reads its value as a program would use it (the box store's maps are
  // decoded; the peers' values are plain bytes already).
  virtual std::size_t readAll() { return scanAll(); }
  virtual void compact() = 0;
  virtual void close() = 0;
};

struct QuarnEngine : Engine {
  std::unique_ptr<QuarnImpl> quarn;
  std::shared_ptr<BoxImpl> box;
  BoxImpl::Entries staged;
  PendingWrite last;
  void open(const std::string& dir) override {
    quarn = std::make_unique<QuarnImpl>();
    quarn->init(QString::fromStdString(dir));
    box = wait(quarn->openBox<ValueMap>("bench"));
  }
  void stage(const Items& items) override {
    staged.clear();
    for (const auto& [k, v] : items) staged.emplace_back(QString::fromStdString(keyOf(k)), chatValue(v));
  }
  void put(std::size_t i) override { wait(box->put(std::move(staged[i].first), std::move(staged[i].second))); }
  void putNoWait(std::size_t i) override { last = box->put(std::move(staged[i].first), std::move(staged[i].second)); }
  void finishWrites() override { wait(std::move(last)); }
  void putBatch() override { wait(box->putAll(std::move(staged))); }
  std::size_t scanAll() override {
    std::size_t n = 0;
    for (const auto& v : box->values()) n += v.toMap().size();
    return n;
  }
  std::size_t readAll() override {
    std::size_t n = 0;
    for (const auto& v : box->values()) {
      const ValueMap& m = v.toMap();
      for (const auto& [key, value] : m) n += !key.isNull() && !value.isNull();
    }
    return n;
  }
  void compact() override { wait(box->compact()); }
  void close() override {
    if (box) wait(box->close());
    box.reset();
    quarn.reset();
  }
};

// Peers store the value as one string of about the same size.
struct PeerEngine : Engine {
  std::vector<std::pair<std::string, std::string>> staged;
  void stage(const Items& items) override {
    staged.clear();
    for (const auto& [k, v] : items) staged.emplace_back(keyOf(k), peerValue(v));
  }
};

struct LevelDbEngine : PeerEngine {
  leveldb::DB* db = nullptr;
  void open(const std::string& dir) override {
    leveldb::Options o;
    o.create_if_missing = true;
    if (!leveldb::DB::Open(o, dir + "/leveldb", &db).ok()) std::abort();
  }
  void put(std::size_t i) override { db->Put(leveldb::WriteOptions(), staged[i].first, staged[i].second); }
  void putBatch() override {
    leveldb::WriteBatch b;
    for (const auto& [k, v] : staged) b.Put(k, v);
    db->Write(leveldb::WriteOptions(), &b);
  }
  std::size_t scanAll() override {
    std::size_t n = 0;
    std::unique_ptr<leveldb::Iterator> it(db->NewIterator(leveldb::ReadOptions()));
    for (it->SeekToFirst(); it->Valid(); it->Next()) n += it->value().size() > 0;
    return n;
  }
  void compact() override { db->CompactRange(nullptr, nullptr); }
  void close() override {
    delete db;
    db = nullptr;
  }
};

struct SqliteEngine : PeerEngine {
  sqlite3* db = nullptr;
  sqlite3_stmt* insert = nullptr;
  void exec(const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) std::abort();
  }
  void open(const std::string& dir) override {
    sqlite3_open((dir + "/bench.sqlite").c_str(), &db);
    exec("PRAGMA journal_mode=WAL");
    exec("PRAGMA synchronous=NORMAL");  // WAL's usual setting: no sync per commit
    exec("CREATE TABLE IF NOT EXISTS kv(k TEXT PRIMARY KEY, v BLOB) WITHOUT ROWID");
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO kv VALUES(?, ?)", -1, &insert, nullptr);
  }
  void put(std::size_t i) override {
    const auto& [k, val] = staged[i];
    sqlite3_bind_text(insert, 1, k.data(), static_cast<int>(k.size()), SQLITE_STATIC);
    sqlite3_bind_blob(insert, 2, val.data(), static_cast<int>(val.size()), SQLITE_STATIC);
    sqlite3_step(insert);
    sqlite3_reset(insert);
  }
  void putBatch() override {
    exec("BEGIN");
    for (std::size_t i = 0; i < staged.size(); ++i) put(i);
    exec("COMMIT");
  }
  std::size_t scanAll() override {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT k, v FROM kv", -1, &s, nullptr);
    std::size_t n = 0;
    while (sqlite3_step(s) == SQLITE_ROW) n += sqlite3_column_bytes(s, 1) > 0;
    sqlite3_finalize(s);
    return n;
  }
  void compact() override { exec("VACUUM"); }
  void close() override {
    sqlite3_finalize(insert);
    sqlite3_close(db);
    db = nullptr;
  }
};

struct LmdbEngine : PeerEngine {
  MDB_env* env = nullptr;
  MDB_dbi dbi = 0;
  std::string path;
  void open(const std::string& dir) override {
    path = dir + "/lmdb";
    QDir().mkpath(QString::fromStdString(path));
    mdb_env_create(&env);
    mdb_env_set_mapsize(env, std::size_t{4} << 30);
    if (mdb_env_open(env, path.c_str(), MDB_NOSYNC, 0644) != 0) std::abort();
    MDB_txn* t;
    mdb_txn_begin(env, nullptr, 0, &t);
    mdb_dbi_open(t, nullptr, 0, &dbi);
    mdb_txn_commit(t);
  }
  void putIn(MDB_txn* t, std::size_t i) {
    auto& [k, val] = staged[i];
    MDB_val mk{k.size(), k.data()}, mv{val.size(), val.data()};
    mdb_put(t, dbi, &mk, &mv, 0);
  }
  void put(std::size_t i) override {
    MDB_txn* t;
    mdb_txn_begin(env, nullptr, 0, &t);
    putIn(t, i);
    mdb_txn_commit(t);
  }
  void putBatch() override {
    MDB_txn* t;
    mdb_txn_begin(env, nullptr, 0, &t);
    for (std::size_t i = 0; i < staged.size(); ++i) putIn(t, i);
    mdb_txn_commit(t);
  }
  std::size_t scanAll() override {
    MDB_txn* t;
    mdb_txn_begin(env, nullptr, MDB_RDONLY, &t);
    MDB_cursor* c;
    mdb_cursor_open(t, dbi, &c);
    MDB_val k, v;
    std::size_t n = 0;
    while (mdb_cursor_get(c, &k, &v, MDB_NEXT) == 0) n += v.mv_size > 0;
    mdb_cursor_close(c);
    mdb_txn_abort(t);
    return n;
  }
  void compact() override {
    // LMDB never shrinks in place; its compaction is a compacting copy.
    const std::string out = path + "-compact";
    QDir().mkpath(QString::fromStdString(out));
    mdb_env_copy2(env, out.c_str(), MDB_CP_COMPACT);
  }
  void close() override {
    mdb_env_close(env);
    env = nullptr;
  }
};

std::unique_ptr<Engine> makeEngine(int which) {
  switch (which) {
    case 0: return std::make_unique<QuarnEngine>();
    case 1: return std::make_unique<SqliteEngine>();
    case 2: return std::make_unique<LevelDbEngine>();
    default: return std::make_unique<LmdbEngine>();
  }
}
const char* const kEngineNames[] = {"box store", "SQLite WAL", "LevelDB", "LMDB"};

// ---- workloads: set-up (also building the keys and values to put) is not timed ----------------

using Workload = std::function<double(Engine&, const std::string&)>;

double timed(const std::function<void()>& f) {
  const auto t0 = Clock::now();
  f();
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Scenario {
  const char* name;
  Workload run;
  std::function<void(Engine&, const std::string&)> prepare = {};  // not timed, in a process of its own
};

Items sequence(int from, int count) {
  Items items;
  for (int i = from; i < from + count; ++i) items.emplace_back(i, i);
  return items;
}

// Stages the items a chunk at a time (not timed) and times `run(n)` over each staged chunk.
double timedInChunks(Engine& e, const Items& items, const std::function<void(std::size_t)>& run) {
  double s = 0;
  for (std::size_t at = 0; at < items.size(); at += kBatch) {
    const Items chunk(items.begin() + static_cast<std::ptrdiff_t>(at),
                      items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), at + kBatch)));
    e.stage(chunk);
    s += timed([&] { run(chunk.size()); });
  }
  return s;
}

void putInBatches(Engine& e, const Items& items) {
  timedInChunks(e, items, [&](std::size_t) { e.putBatch(); });
}

// Not timed: a box of kEntries entries, closed.
void writeEntries(Engine& e, const std::string& dir) {
  e.open(dir);
  putInBatches(e, sequence(0, kEntries));
  e.close();
}

// Not timed: the same, then opened and closed once more, so that a store which replays a log at
// open (LevelDB) has settled it, as a program that ran before would have left it.
void writeEntriesAndSettle(Engine& e, const std::string& dir) {
  writeEntries(e, dir);
  e.open(dir);
  e.close();
}

// Times opening the box and visiting every entry; `decodeAll` reads every value, not only its size.
double timedReopenAndScan(Engine& e, const std::string& dir, bool decodeAll) {
  std::size_t n = 0;
  const double s = timed([&] {
    e.open(dir);
    n = decodeAll ? e.readAll() : e.scanAll();
  });
  if (n != static_cast<std::size_t>(kEntries) && n != static_cast<std::size_t>(kEntries) * 3) std::abort();
  e.close();
  return s;
}

std::vector<Scenario> scenarios() {
  return {
      {"sequential puts, awaited",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         const double s = timedInChunks(e, sequence(0, kEntries / 5), [&](std::size_t n) {
           for (std::size_t i = 0; i < n; ++i) e.put(i);
         });
         e.close();
         return s;
       }},
      // Old: every put of a chunk is issued in one turn of the event loop, so the box store writes
      // a thousand of them at once. A program issues them one per turn.
      {"old: sequential puts, fire-and-forget, a thousand per turn",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         double s = timedInChunks(e, sequence(0, kEntries), [&](std::size_t n) {
           for (std::size_t i = 0; i < n; ++i) e.putNoWait(i);
         });
         s += timed([&] { e.finishWrites(); });
         e.close();
         return s;
       }},
      {"sequential puts, fire-and-forget, one per event-loop turn",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         double s = timedInChunks(e, sequence(0, kEntries), [&](std::size_t n) {
           for (std::size_t i = 0; i < n; ++i) {
             e.putNoWait(i);
             QCoreApplication::processEvents();  // the turn ends (for every engine alike)
           }
         });
         s += timed([&] { e.finishWrites(); });
         e.close();
         return s;
       }},
      {"batched puts (1000 per batch)",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         const double s = timedInChunks(e, sequence(0, kEntries), [&](std::size_t) { e.putBatch(); });
         e.close();
         return s;
       }},
      {"random overwrites (10k keys, with compaction)",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         putInBatches(e, sequence(0, 10000));
         std::mt19937 rng(7);
         Items items;
         for (int i = 0; i < kEntries; ++i) items.emplace_back(static_cast<int>(rng() % 10000), i);
         double s = timedInChunks(e, items, [&](std::size_t n) {
           for (std::size_t i = 0; i < n; ++i) e.putNoWait(i);
         });
         s += timed([&] { e.finishWrites(); });
         e.close();
         return s;
       }},
      // The old reopen figures flatter the box store twice: its maps' sizes are known without
      // decoding them, and LevelDB replays the log the writes left inside the timing.
      {"old: reopen 100k entries, sizes only, LevelDB replays its log (a new process)",
       [](Engine& e, const std::string& dir) { return timedReopenAndScan(e, dir, false); }, writeEntries},
      {"old: reopen 100k entries, sizes only, LevelDB replays its log (the process that wrote them)",
       [](Engine& e, const std::string& dir) {
         writeEntries(e, dir);
         return timedReopenAndScan(e, dir, false);
       }},
      {"reopen 100k entries and read every value (a new process, as at start-up)",
       [](Engine& e, const std::string& dir) { return timedReopenAndScan(e, dir, true); }, writeEntriesAndSettle},
      // The same right after writing them: the heap still holds what the writes freed.
      {"reopen 100k entries and read every value (the process that wrote them)",
       [](Engine& e, const std::string& dir) {
         writeEntriesAndSettle(e, dir);
         return timedReopenAndScan(e, dir, true);
       }},
      {"compact a large box (half dead)",
       [](Engine& e, const std::string& dir) {
         e.open(dir);
         putInBatches(e, sequence(0, kEntries));
         Items half;
         for (int i = 0; i < kEntries; i += 2 * kBatch) {
           const Items part = sequence(i, kBatch);
           half.insert(half.end(), part.begin(), part.end());
         }
         putInBatches(e, half);  // overwrite half
         const double s = timed([&] { e.compact(); });
         e.close();
         return s;
       }},
  };
}

struct Result {
  double seconds = -1;
  long peakKb = 0;
};

// Runs one workload on one engine in a fresh child process (after its preparation in another).
Result runIsolated(int engine, const Scenario& sc, int argc, char** argv) {
  QTemporaryDir dir;
  if (sc.prepare) {
    const pid_t pid = fork();
    if (pid == 0) {
      QCoreApplication app(argc, argv);
      auto e = makeEngine(engine);
      sc.prepare(*e, dir.path().toStdString());
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  }
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    QCoreApplication app(argc, argv);
    auto e = makeEngine(engine);
    const double s = sc.run(*e, dir.path().toStdString());
    [[maybe_unused]] auto n = write(fds[1], &s, sizeof s);
    _exit(0);
  }
  close(fds[1]);
  Result r;
  if (read(fds[0], &r.seconds, sizeof r.seconds) != sizeof r.seconds) r.seconds = -1;
  close(fds[0]);
  int status = 0;
  struct rusage ru {};
  wait4(pid, &status, 0, &ru);
  r.peakKb = ru.ru_maxrss;
  return r;
}

}  // namespace

// Arguments: [entries] [part of a workload name] [part of an engine name] [runs], e.g. for profiling
// one run. With several runs the engines take turns, and each reports its median time.
int main(int argc, char** argv) {
  if (argc > 1) kEntries = std::max(kBatch * 2, std::atoi(argv[1]));
  const std::string onlyWorkload = argc > 2 ? argv[2] : "";
  const std::string onlyEngine = argc > 3 ? argv[3] : "";
  const int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 1;
  std::printf("Box store against its peers, %d entries of about 100 bytes (no sync on writes), median of %d run(s)\n",
              kEntries, runs);
  std::printf("ratio = peer time / box store time (above 1.0: the box store is faster); peak RSS per run\n\n");
  for (const auto& sc : scenarios()) {
    if (std::string(sc.name).find(onlyWorkload) == std::string::npos) continue;
    std::printf("%s\n", sc.name);
    std::vector<double> times[4];
    Result results[4];
    for (int run = 0; run < runs; ++run) {
      for (int e = 0; e < 4; ++e) {
        if (e != 0 && std::string(kEngineNames[e]).find(onlyEngine) == std::string::npos) continue;
        const Result r = runIsolated(e, sc, argc, argv);
        times[e].push_back(r.seconds);
        results[e].peakKb = std::max(results[e].peakKb, r.peakKb);
      }
    }
    for (int e = 0; e < 4; ++e) {
      if (times[e].empty()) continue;
      std::sort(times[e].begin(), times[e].end());
      results[e].seconds = times[e][times[e].size() / 2];
    }
    for (int e = 0; e < 4; ++e) {
      if (results[e].seconds < 0) continue;
      const double ratio = results[e].seconds / results[0].seconds;
      std::printf("  %-11s %9.2f ms  ratio %6.2f  peak %7.1f MiB\n", kEngineNames[e], results[e].seconds * 1000,
                  ratio, results[e].peakKb / 1024.0);
    }
    std::printf("\n");
  }
  return 0;
}
