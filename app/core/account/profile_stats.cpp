/*
 * Adds up the cached work records in a single pass, sorting them into completed and active while
 * summing their fees. The totals are returned only after the last record, so an entry that is not
 * an object ends in an exception and not in partial figures. Missing or unreadable fees count as 0
 * and do not stop the sum.
 */
#include "core/account/profile_stats.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "core/numbers/number_text.h"
#include "platform/parse_json_bounded.h"

namespace zemlora {

namespace {

// The flags are expected as the text "true"; a JSON boolean, a different case or an absent key
// counts as not set.
bool isTrueText(const nlohmann::json& record, const char* key) {
  const auto value = record.find(key);
  return value != record.end() && value->is_string() && value->get<std::string>() == "true";
}

// A fee as a decimal number; absent, null or not a number counts 0.
double fee(const nlohmann::json& record, const char* key) {
  const auto value = record.find(key);
  if (value == record.end() || value->is_null()) return 0;
  if (value->is_number()) return value->get<double>();
  double parsed = 0;
  // Fees may be stored as numbers or as text, so " 500 " adds the same as 500.
  const QString text = value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
  return NumberText::tryParse(text.trimmed(), &parsed) ? parsed : 0;
}

}  // namespace

ProfileStats ProfileStats::fromWorksCache(const QString& cacheText) {
  const auto records = platform::parseJsonBounded<nlohmann::json>(cacheText.toUtf8());
  if (!records.is_array()) throw std::runtime_error("The cached work records could not be read");
  ProfileStats stats;
  for (const auto& record : records) {
    if (!record.is_object()) throw std::runtime_error("The cached work records could not be read");
    if (isTrueText(record, "is_completed")) ++stats.completed;
    else ++stats.active;
    stats.earnings += fee(record, "booking_fee");
    // The advance counts whether or not the job is paid. With a booking fee of 500 and a remaining
    // fee of 1500, a paid job adds 2000 and an unpaid one 500.
    if (isTrueText(record, "is_paid")) stats.earnings += fee(record, "remaining_fee");
  }
  return stats;
}

QString ProfileStats::earningsText() const { return QStringLiteral("₹") + NumberText::fixed(earnings, 0); }

}  // namespace zemlora
