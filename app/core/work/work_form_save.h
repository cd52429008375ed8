#pragma once

#include <optional>

#include <QDateTime>
#include <QString>

#include <qcoro/qcorotask.h>

#include "core/work/work_service.h"

namespace zemlora {

// Saving the work record form: the backend first, then the same change in the cache, then the
// first load marked done so the list is not fetched over it.
class WorkFormSave {
public:
  enum class Outcome {
    Saved,
    NoId,    // the backend answered the create without an id: nothing was kept
    Failed,  // refused, unreachable, or the cache could not take it
  };

  // `editedId`: the record edited; none adds one.
  static QCoro::Task<Outcome> run(WorkService& works, std::optional<QString> editedId, WorkService::WorkInput input,
                                  QDateTime now);
};

}  // namespace zemlora
