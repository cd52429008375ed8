#pragma once

#include "quarn_test_util.h"

#include "faulty_file_system.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <memory>

namespace zemlora::quarn::test {

inline BoxEvent ev(Key k, Value v = Value()) { return BoxEvent{std::move(k), std::move(v), false}; }

// A box registry in the folder "boxes" of a fresh home, on a file system that can be told to fail.
class RegistryFixture : public ::testing::Test {
protected:
  explicit RegistryFixture(QString defaultBox) : _defaultBox(std::move(defaultBox)) {}

  void SetUp() override {
    dir = home.file("boxes");
    reopenRegistry();
  }
  // A new registry on the same files, as after a restart.
  void reopenRegistry() {
    quarn.reset();
    quarn = std::make_unique<QuarnImpl>(fs);
    quarn->init(dir);
  }
  std::shared_ptr<BoxImpl> open(const QString& name = QString()) {
    return runTask(quarn->openBox(name.isEmpty() ? _defaultBox : name));
  }

  zemlora::test::TempHome home;
  std::shared_ptr<FaultyFileSystem> fs = std::make_shared<FaultyFileSystem>();
  std::unique_ptr<QuarnImpl> quarn;
  QString dir;

private:
  QString _defaultBox;
};

}  // namespace zemlora::quarn::test
