/*
 * Awaits the backend's update or create, then puts the result into the cached list through
 * WorkFormRules::savedCache and sets the first-load flag; an exception from any of these steps
 * comes back as Failed.
 */
#include "core/work/work_form_save.h"

#include "core/work/work_form_rules.h"

namespace zemlora {

QCoro::Task<WorkFormSave::Outcome> WorkFormSave::run(WorkService& works, std::optional<QString> editedId,
                                                     WorkService::WorkInput input, QDateTime now) {
  try {
    QString newId;
    if (editedId) {
      co_await works.updateWork(*editedId, input);
    } else {
      const nlohmann::json answer = co_await works.createWork(input);
      if (!answer.is_object()) co_return Outcome::Failed;
      const auto id = answer.find("id");
      if (id == answer.end() || id->is_null()) co_return Outcome::NoId;
      newId = WorkService::recordId(answer);
    }
    // The cache is read after the await, so changes stored while the request ran are in the list
    // passed on.
    works.saveLocalWorks(WorkFormRules::savedCache(works.getLocalWorks(), editedId, newId, input, now));
    works.setFirstLoadDone();
  } catch (const std::exception&) {
    co_return Outcome::Failed;
  }
  co_return Outcome::Saved;
}

}  // namespace zemlora
