#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

namespace zemlora {

// What the work list shows of its records: which tab lists a record, in what order, and the
// texts and limits of a card.
class WorkListRules {
public:
  enum class Tab { Completed, Active, Analytics };
  // Whether the backend is known to hold the record as completed.
  using CompletedTest = std::function<bool(const nlohmann::json& record)>;

  // Indices into `records`, in the tab's order: Completed lists the confirmed-completed records
  // newest start first; Active the others oldest start first, equal starts by creation, oldest
  // first. Analytics lists none (it takes the whole list).
  static QList<int> tabOrder(const nlohmann::json& records, Tab tab, const CompletedTest& completed);
  // Oldest start first, equal starts by creation, oldest first; a stable sort of the array.
  static void sortByStart(nlohmann::json& records);
  // The earliest day a payment or completion may be dated: the earlier of the start and the
  // creation day (the one that reads, when only one does); none when neither does.
  static QDate validFirstDate(const nlohmann::json& record);
  // "5 Mar 2025 → 7 Mar 2025".
  static QString dateLine(const nlohmann::json& record);
  // The payment/completion day picker's range: earliest `validFirstDate`, latest today (never
  // before the earliest).
  static std::pair<QDate, QDate> pickerRange(const nlohmann::json& record, QDate today);
};

}  // namespace zemlora
