#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "engine_host_window.h"
#include "host_entry.h"
#include "host_window.h"

using terrawick::host::EngineHostWindow;
using terrawick::host::EngineProject;

namespace {

EngineProject testProject() {
  EngineProject project = EngineProject::forDataFolder(TEST_DATA_DIR);
  project.entrypointArguments = {"first", "with space"};
  return project;
}

}  // namespace

TEST(EngineHostWindow, StaysHiddenUntilTheFirstFrameThenShows) {
  EngineHostWindow window(testProject());
  ASSERT_TRUE(window.openWindow("terrawick", QPoint(10, 10), QSize(1280, 720)));
  QWidget* frame = window.windowHandle();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->size(), QSize(1280, 720));

  // The application's root arrives after 150 ms; until its first frame the window stays hidden.
  QTest::qWait(60);
  EXPECT_FALSE(frame->isVisible());
  ASSERT_TRUE(QTest::qWaitFor([&] { return frame->isVisible(); }, 3000));
  auto* root = frame->findChild<QLabel*>("testRoot");
  ASSERT_NE(root, nullptr);
  // The entry got the arguments without the program's name, the space kept.
  EXPECT_EQ(root->text(), "test application: first,with space");
  EXPECT_EQ(root->window(), frame);
}

TEST(EngineHostWindow, AnEngineThatCannotStartFailsTheWindowAndSaysSo) {
  QTemporaryDir data;
  QFile broken(data.filePath("app.so"));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("this is not a shared library");
  broken.close();

  EngineHostWindow window(EngineProject::forDataFolder(data.path().toStdString()));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(window.openWindow("terrawick", QPoint(10, 10), QSize(1280, 720)));
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("Failed to create view controller."), std::string::npos) << err;
}

TEST(EngineHostWindow, ClosingTheWindowEndsTheLoopWithZero) {
  EngineHostWindow window(testProject());
  ASSERT_TRUE(window.openWindow("terrawick", QPoint(10, 10), QSize(1280, 720)));
  window.setExitOnClose(true);
  QTimer::singleShot(400, [&] { window.windowHandle()->close(); });
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_EQ(window.windowHandle(), nullptr);
  EXPECT_EQ(window.viewController(), nullptr);  // the engine ended with the window
}

// The window hands the keys to its embedded view when it becomes active, but leaves them where
// they were inside it, so a field (or a web page) keeps them across a switch of windows.
TEST(HostWindow, ActivationKeepsTheKeysWhereTheyWereInsideTheView) {
  terrawick::host::HostWindow window;
  ASSERT_TRUE(window.openWindow("terrawick", QPoint(10, 10), QSize(400, 300)));
  auto* view = new QWidget;
  view->setFocusPolicy(Qt::StrongFocus);
  auto* layout = new QVBoxLayout(view);
  auto* field = new QLineEdit(view);
  layout->addWidget(field);
  window.embedChild(view);
  QWidget* frame = window.windowHandle();
  frame->show();

  QEvent activate(QEvent::WindowActivate);
  field->setFocus();
  QApplication::sendEvent(frame, &activate);
  EXPECT_EQ(frame->focusWidget(), field);

  field->clearFocus();
  QApplication::sendEvent(frame, &activate);
  EXPECT_EQ(frame->focusWidget(), view);
}
