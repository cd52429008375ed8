#include "quarn/pending_write.h"

namespace zemlora::quarn {

QCoro::Task<void> PendingWrite::awaited(PendingWrite write) { co_await write; }

}  // namespace zemlora::quarn
