#include <QApplication>
#include <gtest/gtest.h>

// Every test binary gets a QApplication (offscreen under CTest), so both logic and view tests
// can run coroutines and timers on a real event loop.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
