#pragma once

#include <optional>

#include <QDate>
#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include "core/work/work_service.h"

namespace zemlora {

// The work record form's rules: what it starts from, when there is something to save, the texts
// of its buttons, and the cache after a save.
class WorkFormRules {
public:
  static constexpr const char* kMissingDates = "Please select start & end date";
  static constexpr const char* kSaved = "Work Saved Successfully ✅";
  static constexpr const char* kFailed = "Failed ❌";
  static constexpr const char* kNoId = "Something went wrong ❌";

  struct Values {
    QString customerName, mobile, address, workDetail, bookingFee, remainingFee;
    std::optional<QDate> start, end;
  };

  // The record's texts (empty where absent or null) and its dates where they read.
  static Values fromRecord(const nlohmann::json& record);
  // Adding: always. Editing: a text differs from where it started once both are trimmed, or a
  // date differs (none differs from any day).
  static bool hasChanged(bool editing, const Values& starting, const Values& now);
  // The date button: its label until a day is chosen, then "5-3-2025".
  static QString dateButtonText(const std::optional<QDate>& day, const QString& label);
  static QString saveButtonText(bool editing, bool saving, bool changed);
  // The day pickers' range.
  static QDate firstDay() { return QDate(2020, 1, 1); }
  static QDate lastDay() { return QDate(2100, 1, 1); }
  // What is sent: the texts as typed, the days at local midnight. Both days must be chosen.
  static WorkService::WorkInput input(const Values& values);
  // The cache after the backend took the save: an edited record (the first with `editedId`) gets
  // the sent values and keeps its other keys; an added one is appended, unpaid and not completed,
  // created `now`. Then sorted by start, oldest first, equal starts by creation.
  static nlohmann::json savedCache(nlohmann::json cache, const std::optional<QString>& editedId, const QString& newId,
                                   const WorkService::WorkInput& sent, const QDateTime& now);
};

}  // namespace zemlora
