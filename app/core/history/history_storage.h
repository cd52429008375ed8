#pragma once

#include <QList>

#include "core/history/calculation_history_model.h"

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The calculation history under the preference key "calculation_history": a list of compact JSON
// texts, newest first. The preference store changes its memory at once and writes the file behind,
// so every operation completes within its call; a save reads and rewrites the list without yielding,
// so saves never lose each other. A save puts its text in the store's list in place.
class HistoryStorage {
public:
  HistoryStorage() = delete;

  static QString key();

  struct Loaded {
    QList<CalculationHistoryModel> entries;  // stored order, newest first
    int skipped = 0;                         // stored texts that could not be decoded
  };

  // Puts the entry at the front; the file follows (`PreferenceStore::flush` waits for it).
  static bool saveCalculation(platform::PreferenceStore& store, const CalculationHistoryModel& entry);
  // Decodes every stored entry; one that cannot be decoded is skipped and counted, so a single
  // damaged text does not hide the rest of the history.
  static Loaded loadAllHistory(const platform::PreferenceStore& store);
  // Removes the key itself (also taking away entries that could not be decoded).
  static bool clearHistory(platform::PreferenceStore& store);
};

}  // namespace zemlora
