/*
 * Orders and dates records by parsing their date texts through WorkRecord. The functions hold no
 * state: tabOrder returns indices and leaves the records alone, while sortByStart rearranges the
 * array it is given. Whether a record counts as completed is left to the caller's test.
 */
#include "core/work/work_list_rules.h"

#include <algorithm>

#include "core/work/work_record.h"

namespace zemlora {

namespace {

// Records whose date does not read sort first, so they stay in sight.
QDateTime sortKey(const nlohmann::json& record, const char* key) {
  return WorkRecord::date(record, key).value_or(QDateTime::fromMSecsSinceEpoch(0));
}

}  // namespace

QList<int> WorkListRules::tabOrder(const nlohmann::json& records, Tab tab, const CompletedTest& completed) {
  QList<int> order;
  if (tab == Tab::Analytics || !records.is_array()) return order;
  for (int i = 0; i < static_cast<int>(records.size()); ++i)
    if (completed(records[i]) == (tab == Tab::Completed)) order.append(i);
  // Both lists are as long as records, not order, so a record's index finds its key directly; each
  // date is parsed once here instead of at every comparison.
  QList<QDateTime> start(static_cast<int>(records.size())), created(static_cast<int>(records.size()));
  for (int i : order) {
    start[i] = sortKey(records[i], "start_date");
    created[i] = sortKey(records[i], "created_at");
  }
  if (tab == Tab::Completed) {
    // Unreadable starts carry the 1970 key, so in this newest-first order they come after later
    // dates; equal starts keep their order in records.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return start[a] > start[b]; });
  } else {
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
      if (start[a] != start[b]) return start[a] < start[b];
      return created[a] < created[b];
    });
  }
  return order;
}

void WorkListRules::sortByStart(nlohmann::json& records) {
  if (!records.is_array()) return;
  std::stable_sort(records.begin(), records.end(), [](const nlohmann::json& a, const nlohmann::json& b) {
    const QDateTime startA = sortKey(a, "start_date"), startB = sortKey(b, "start_date");
    if (startA != startB) return startA < startB;
    return sortKey(a, "created_at") < sortKey(b, "created_at");
  });
}

QDate WorkListRules::validFirstDate(const nlohmann::json& record) {
  const auto start = WorkRecord::date(record, "start_date");
  const auto created = WorkRecord::date(record, "created_at");
  if (start && created) return std::min(start->date(), created->date());
  if (start) return start->date();
  if (created) return created->date();
  return {};
}

// A missing date leaves its side of the arrow empty.
QString WorkListRules::dateLine(const nlohmann::json& record) {
  return WorkRecord::shortDate(WorkRecord::date(record, "start_date")) + QStringLiteral(" → ") +
         WorkRecord::shortDate(WorkRecord::date(record, "end_date"));
}

std::pair<QDate, QDate> WorkListRules::pickerRange(const nlohmann::json& record, QDate today) {
  QDate first = validFirstDate(record);
  // With today 10 March, a first day of 12 March or none at all gives 10 March for both ends,
  // while 5 March is kept.
  if (!first.isValid() || first > today) first = std::min(first.isValid() ? first : today, today);
  return {first, today};
}

}  // namespace zemlora
