/*
 * Carries a work record through the form: fromRecord fills the starting values, hasChanged
 * compares them with the current ones, input turns them into what is sent, and savedCache applies
 * the sent values to the cached records. The functions keep no state, so the caller holds the
 * starting values for as long as the form is open.
 */
#include "core/work/work_form_rules.h"

#include "core/work/work_list_rules.h"
#include "core/work/work_record.h"

namespace zemlora {

namespace {

std::optional<QDate> day(const nlohmann::json& record, const char* key) {
  const auto time = WorkRecord::date(record, key);
  if (!time) return std::nullopt;
  return time->date();
}

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace

WorkFormRules::Values WorkFormRules::fromRecord(const nlohmann::json& record) {
  Values values;
  values.customerName = WorkRecord::text(record, "customer_name");
  values.mobile = WorkRecord::text(record, "mobile");
  values.address = WorkRecord::text(record, "address");
  values.workDetail = WorkRecord::text(record, "work_detail");
  values.bookingFee = WorkRecord::text(record, "booking_fee");
  values.remainingFee = WorkRecord::text(record, "remaining_fee");
  values.start = day(record, "start_date");
  values.end = day(record, "end_date");
  return values;
}

bool WorkFormRules::hasChanged(bool editing, const Values& starting, const Values& now) {
  if (!editing) return true;
  // The pairs hold references to spare copying the texts, which is fine as the array ends with the
  // call. Fees are compared as text too, so "150" and "150.0" count as different.
  const std::pair<const QString&, const QString&> texts[] = {
      {starting.customerName, now.customerName}, {starting.mobile, now.mobile},
      {starting.address, now.address},           {starting.workDetail, now.workDetail},
      {starting.bookingFee, now.bookingFee},     {starting.remainingFee, now.remainingFee}};
  for (const auto& [before, after] : texts)
    if (before.trimmed() != after.trimmed()) return true;
  return starting.start != now.start || starting.end != now.end;
}

QString WorkFormRules::dateButtonText(const std::optional<QDate>& day, const QString& label) {
  if (!day) return label;
  return QStringLiteral("%1-%2-%3").arg(day->day()).arg(day->month()).arg(day->year());
}

QString WorkFormRules::saveButtonText(bool editing, bool saving, bool changed) {
  // Saving is checked first, so its text shows whether or not anything has changed.
  if (saving) return editing ? QStringLiteral("Updating Please Wait...") : QStringLiteral("Saving Please Wait...");
  if (changed) return editing ? QStringLiteral("Update Work") : QStringLiteral("Save Work");
  return QStringLiteral("No Updates");
}

WorkService::WorkInput WorkFormRules::input(const Values& values) {
  // The values are matched by position and must stay in the order WorkInput expects. A day not
  // chosen becomes an invalid QDateTime here, so the caller has to check both days beforehand.
  return {values.customerName, values.mobile, values.address, values.workDetail,
          QDateTime(values.start.value_or(QDate()), QTime(0, 0)), QDateTime(values.end.value_or(QDate()), QTime(0, 0)),
          values.bookingFee, values.remainingFee};
}

// Works on its own copy of the cache and returns it; the caller has to put the result in place of
// the old one.
nlohmann::json WorkFormRules::savedCache(nlohmann::json cache, const std::optional<QString>& editedId,
                                         const QString& newId, const WorkService::WorkInput& sent,
                                         const QDateTime& now) {
  // A cache that is not an array, such as null before anything was stored, starts out as an empty
  // list.
  if (!cache.is_array()) cache = nlohmann::json::array();
  // Shared by both cases. It assigns only these keys, which is how an edited record keeps its id,
  // its paid and completed marks and its creation time.
  auto fill = [&sent](nlohmann::json& record) {
    record["customer_name"] = utf8(sent.customerName);
    record["mobile"] = utf8(sent.mobile);
    record["address"] = utf8(sent.address);
    record["work_detail"] = utf8(sent.workDetail);
    record["start_date"] = utf8(WorkService::isoLocal(sent.startDate));
    record["end_date"] = utf8(WorkService::isoLocal(sent.endDate));
    record["booking_fee"] = utf8(sent.bookingFee);
    record["remaining_fee"] = utf8(sent.remainingFee);
  };
  if (editedId) {
    for (auto& record : cache) {
      // When no record has the id, nothing is added and the cache is only sorted.
      if (WorkService::recordId(record) != *editedId) continue;
      fill(record);
      break;
    }
  } else {
    nlohmann::json record = nlohmann::json::object();
    record["id"] = utf8(newId);
    fill(record);
    // Texts rather than JSON booleans, the form in which WorkAnalytics reads these marks.
    record["is_paid"] = "false";
    record["is_completed"] = "false";
    record["created_at"] = utf8(WorkService::isoLocal(now));
    cache.push_back(std::move(record));
  }
  // Needed after an edit as well, since a new start date can move the record to another place.
  WorkListRules::sortByStart(cache);
  return cache;
}

}  // namespace zemlora
