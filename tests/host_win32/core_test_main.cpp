#include <QCoreApplication>
#include <gtest/gtest.h>

// The box store's tests need an event loop but no windows: no platform plugin to find under Wine.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
