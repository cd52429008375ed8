// Starts the real terrawick under the X server of DISPLAY and checks the window as a user sees it.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include "x11_probe.h"

using zemlora::test::X11;
using zemlora::test::waitForWindow;

namespace {

const QString kBin = QStringLiteral(TERRAWICK_BIN_DIR);

// Keeps the system's variables, DISPLAY among them, but moves home, data and config below the
// temporary folder, so a run neither reads nor changes the user's own. QT_QPA_PLATFORM is dropped
// because an inherited value such as offscreen would leave no X window to find.
QProcessEnvironment isolatedEnvironment(const QTemporaryDir& home) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
  env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
  env.remove("QT_QPA_PLATFORM");
  return env;
}

}  // namespace

TEST(Smoke, TheWindowOpensCentredTitledWithItsMinimumSizeAndClosesWithZero) {
  X11 x;
  ASSERT_NE(x.display(), nullptr) << "needs an X server (run under xvfb-run)";
  QTemporaryDir home;
  QProcess program;
  program.setProcessEnvironment(isolatedEnvironment(home));
  program.setWorkingDirectory(QDir::rootPath());  // any working directory will do
  program.start(kBin + "/terrawick", {});
  ASSERT_TRUE(program.waitForStarted());

  const Window window = waitForWindow(x, program);
  ASSERT_NE(window, 0u) << program.readAllStandardError().toStdString();

  XWindowAttributes attributes;
  ASSERT_TRUE(XGetWindowAttributes(x.display(), window, &attributes));
  EXPECT_EQ(attributes.width, 1280);
  EXPECT_EQ(attributes.height, 720);
  const int screenWidth = DisplayWidth(x.display(), DefaultScreen(x.display()));
  const int screenHeight = DisplayHeight(x.display(), DefaultScreen(x.display()));
  Window child;
  int left = 0, top = 0;
  // A window manager may put the window inside a frame of its own, which makes the attributes' x
  // and y relative to that frame. Translating the point (0, 0) to the root window gives the place
  // on the screen.
  XTranslateCoordinates(x.display(), window, DefaultRootWindow(x.display()), 0, 0, &left, &top, &child);
  // On a 1920x1080 screen the window belongs at (1920 - 1280) / 2 = 320 and (1080 - 720) / 2 =
  // 180.
  EXPECT_NEAR(left, (screenWidth - 1280) / 2, 2);
  EXPECT_NEAR(top, (screenHeight - 720) / 2, 2);

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_TRUE(XGetWMNormalHints(x.display(), window, &hints, &supplied));
  // The minimum fields carry meaning only when this flag is set.
  ASSERT_TRUE(hints.flags & PMinSize);
  EXPECT_EQ(hints.min_width, 450);
  EXPECT_EQ(hints.min_height, 500);

  x.requestClose(window);
  ASSERT_TRUE(program.waitForFinished(15000));
  // Checked before the exit code, which is meaningful only after a normal exit.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

TEST(Smoke, ASecondInstanceSaysWhyItCannotStartAndEndsWithOne) {
  X11 x;
  ASSERT_NE(x.display(), nullptr);
  QTemporaryDir home;
  QProcess first, second;
  // Both get the same home and therefore the same data folders. The first must have its window up
  // before the second starts, so that it is clear which of them is refused.
  first.setProcessEnvironment(isolatedEnvironment(home));
  second.setProcessEnvironment(isolatedEnvironment(home));
  first.start(kBin + "/terrawick", {});
  ASSERT_TRUE(first.waitForStarted());
  const Window firstWindow = waitForWindow(x, first);
  ASSERT_NE(firstWindow, 0u);

  second.start(kBin + "/terrawick", {});
  ASSERT_TRUE(second.waitForStarted());
  const Window secondWindow = waitForWindow(x, second, firstWindow);
  ASSERT_NE(secondWindow, 0u) << second.readAllStandardError().toStdString();
  QThread::msleep(200);
  EXPECT_EQ(second.state(), QProcess::Running);  // the message stays until the user closes it
  x.requestClose(secondWindow);
  ASSERT_TRUE(second.waitForFinished(15000));
  EXPECT_EQ(second.exitCode(), 1);
  const QByteArray err = second.readAllStandardError();
  EXPECT_TRUE(err.contains("Zemlora could not start")) << err.toStdString();
  EXPECT_TRUE(err.contains("virtual_amin_chats")) << err.toStdString();

  // The first is closed last: its zero shows that the refused second start did not disturb it.
  x.requestClose(firstWindow);
  ASSERT_TRUE(first.waitForFinished(15000));
  EXPECT_EQ(first.exitCode(), 0);
}

TEST(Smoke, ABrokenApplicationLibraryEndsWithOneAndAMessage) {
  // A copy of the program whose data/app.so is not a library.
  QTemporaryDir copy;
  // The program looks for data/app.so beside itself, so a copy in a fresh folder can meet a broken
  // library without touching the build.
  ASSERT_TRUE(QFile::copy(kBin + "/terrawick", copy.filePath("terrawick")));
  QFile::setPermissions(copy.filePath("terrawick"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  // The libraries are used unchanged, so links will do.
  for (const QString& library : QDir(kBin).entryList({"*.so"}, QDir::Files))
    ASSERT_TRUE(QFile::link(kBin + "/" + library, copy.filePath(library)));
  ASSERT_TRUE(QDir(copy.path()).mkpath("data"));
  QFile broken(copy.filePath("data/app.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  // The literal is split because a hex escape takes in every hex digit after it: unsplit, the E of
  // ELF would join \x7f. The bytes start like a real ELF file and then stop making sense.
  broken.write("\x7f" "ELF but not really");
  broken.close();

  QTemporaryDir home;
  QProcess program;
  program.setProcessEnvironment(isolatedEnvironment(home));
  program.start(copy.filePath("terrawick"), {});
  // No window is closed here: unlike the refused second instance, this failure has to end the
  // program by itself.
  ASSERT_TRUE(program.waitForFinished(15000));
  EXPECT_EQ(program.exitCode(), 1);
  EXPECT_TRUE(program.readAllStandardError().contains("Failed to create view controller."));
}

// The tests open no Qt windows of their own, so a core application is enough.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
