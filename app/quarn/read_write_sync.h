#pragma once

#include "quarn/completion.h"

#include <qcoro/qcorotask.h>

#include <functional>

namespace zemlora::quarn {

// Puts the file work of one box in queue order: writes run one after another; clear, compaction
// and close wait for everything queued before them and hold back everything queued after.
class ReadWriteSync {
public:
  using Job = std::function<QCoro::Task<void>()>;

  QCoro::Task<void> syncWrite(Job job);
  QCoro::Task<void> syncReadWrite(Job job);
  // True when nothing is queued or running.
  bool idle() const { return _readTask->isDone() && _writeTask->isDone(); }

private:
  CompletionPtr _readTask = makeCompletion(true);
  CompletionPtr _writeTask = makeCompletion(true);
};

}  // namespace zemlora::quarn
