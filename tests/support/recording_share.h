#pragma once

#include <QList>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include "terrawick/plugins/plugin.h"
#include "terrawick/plugins/share.h"

namespace zemlora::test {

// Records what it is asked to share; can be told to fail.
class RecordingShare final : public terrawick::plugins::Share {
public:
  QCoro::Task<> shareFiles(QStringList paths, QString) override {
    shared << paths;
    if (fail) throw terrawick::plugins::PlatformError("share_failed", "No file manager could show it.");
    co_return;
  }
  QList<QStringList> shared;
  bool fail = false;
};

}  // namespace zemlora::test
