/*
 * Keeps calculations as JSON texts in one preference list. Saving serialises an entry and prepends
 * it; loading parses each text, then decodes it, and a failure at either step adds to the skipped
 * count.
 */
#include "core/history/history_storage.h"

#include "platform/parse_json_bounded.h"
#include "platform/preference_store.h"

namespace zemlora {

QString HistoryStorage::key() { return QStringLiteral("calculation_history"); }

bool HistoryStorage::saveCalculation(platform::PreferenceStore& store, const CalculationHistoryModel& entry) {
  const std::string text = entry.toJsonText();
  return store.prependToStringList(key(), QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

HistoryStorage::Loaded HistoryStorage::loadAllHistory(const platform::PreferenceStore& store) {
  Loaded loaded;
  // An absent key reads as an empty history with nothing skipped.
  const QStringList texts = store.getStringList(key()).value_or(QStringList());
  loaded.entries.reserve(texts.size());
  for (const QString& text : texts) {
    const QByteArray utf8 = text.toUtf8();
    const auto json = platform::parseJsonBounded(utf8);
    // Text that did not parse never reaches fromJson(); both failures end as an empty optional.
    auto entry = json.is_discarded() ? std::nullopt : CalculationHistoryModel::fromJson(json);
    if (entry)
      loaded.entries.append(std::move(*entry));
    else
      ++loaded.skipped;
  }
  return loaded;
}

bool HistoryStorage::clearHistory(platform::PreferenceStore& store) { return store.remove(key()); }

}  // namespace zemlora
