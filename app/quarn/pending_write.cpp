/*
 * Hands out the shared completion's task, or that of a new completion already completed with the
 * stored error.
 */
#include "quarn/pending_write.h"

namespace zemlora::quarn {

PendingWrite::operator QCoro::Task<void>() const {
  CompletionPtr done = _done;
  if (!done) {
    done = makeCompletion();
    done->complete(_error);
  }
  return done->task(done);
}

}  // namespace zemlora::quarn
