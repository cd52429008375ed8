// A child process writing in a loop is killed (SIGKILL; TerminateProcess on Windows) at random
// moments; every write it saw acknowledged must be in the box when it is opened again, and its lock
// must be free.
#include "quarn_test_util.h"

#include "temp_home.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <random>

using namespace zemlora::quarn;
using zemlora::quarn::test::runTask;
using zemlora::test::TempHome;

namespace {

// The child is built beside the test.
QString childProgram() {
#ifdef _WIN32
  return QCoreApplication::applicationDirPath() + "/quarn_crash_child.exe";
#else
  return QCoreApplication::applicationDirPath() + "/quarn_crash_child";
#endif
}

// Fewer kills where starting a process is slow (under Wine); the default is the full run.
int killRuns() {
  bool ok = false;
  const int runs = qEnvironmentVariableIntValue("ZEMLORA_CRASH_RUNS", &ok);
  return ok && runs > 0 ? runs : 300;
}

std::unique_ptr<QProcess> startChild(const QString& dir, const char* mode, std::int64_t start) {
  auto p = std::make_unique<QProcess>();
  p->setProgram(childProgram());
  p->setArguments({dir, mode, QString::number(start)});
  p->setProcessChannelMode(QProcess::SeparateChannels);
  p->start();
  if (!p->waitForStarted(10000)) return nullptr;
  QByteArray seen;
  QDeadlineTimer deadline(10000);
  while (!seen.contains("ready\n") && !deadline.hasExpired()) {
    p->waitForReadyRead(100);
    seen += p->peek(1 << 20);
    if (p->state() == QProcess::NotRunning) break;
  }
  if (!seen.contains("ready\n")) return nullptr;
  return p;
}

}  // namespace

TEST(QuarnCrash, KilledWriterNeverLosesAnAcknowledgedWrite) {
  TempHome home;
  const QString dir = home.file("crash");
  std::mt19937 rng(20240601);
  std::map<std::int64_t, std::int64_t> lastAcked;  // key → newest acknowledged i
  int runs = 0, withWrites = 0;
  const int kRuns = killRuns();
  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE(run);
    auto child = startChild(dir, "write", static_cast<std::int64_t>(run) * 3'000'000);
    ASSERT_TRUE(child) << "the child did not start";
    const int delayMs = std::uniform_int_distribution<>(0, 40)(rng);
    QThread::usleep(static_cast<unsigned long>(delayMs * 1000 + std::uniform_int_distribution<>(0, 999)(rng)));
    child->kill();
    ASSERT_TRUE(child->waitForFinished(10000));
    ++runs;
    const QList<QByteArray> lines = child->readAllStandardOutput().split('\n');
    // The last piece has no newline unless complete; only whole lines are acknowledgements.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
      if (lines[i] == "ready") continue;
      for (const auto& n : lines[i].split(' ')) {
        const std::int64_t v = n.toLongLong();
        lastAcked[v % 200] = std::max(lastAcked[v % 200], v);
        if (i > 1) ++withWrites;
      }
    }
    QuarnImpl quarn;
    quarn.init(dir);
    std::shared_ptr<BoxImpl> box;
    ASSERT_NO_THROW(box = runTask(quarn.openBox("crash"))) << "the killed child's lock was not free";
    for (const auto& [key, i] : lastAcked) {
      const Value v = box->get(key);
      ASSERT_EQ(v.kind(), Value::Kind::Map) << "key " << key << " lost";
      ASSERT_GE(v["i"].toInt(), i) << "key " << key << " went back";
      ASSERT_EQ(v["i"].toInt() % 200, key);
    }
    runTask(box->close());
    // Keep the folder small: damaged-tail copies are expected after kills.
    for (const auto& f : QDir(dir).entryList({"*.damaged"})) QFile::remove(dir + "/" + f);
  }
  EXPECT_EQ(runs, kRuns);
  EXPECT_GT(withWrites, 0);
}

TEST(QuarnCrash, SecondProcessCannotOpenALockedBoxUntilTheHolderDies) {
  TempHome home;
  const QString dir = home.file("lock");
  auto holder = startChild(dir, "hold", 0);
  ASSERT_TRUE(holder);
  {
    QuarnImpl quarn;
    quarn.init(dir);
    try {
      runTask(quarn.openBox("crash"));
      FAIL() << "opened a box another process holds";
    } catch (const QuarnError& e) {
      EXPECT_TRUE(e.message().startsWith("The box \"crash\" is already open in another running program"))
          << e.what();
    }
    EXPECT_TRUE(QFile::exists(dir + "/crash.lock"));
  }
  holder->kill();
  ASSERT_TRUE(holder->waitForFinished(10000));
  QuarnImpl quarn;
  quarn.init(dir);
  EXPECT_NO_THROW(runTask(quarn.openBox("crash")));
}
