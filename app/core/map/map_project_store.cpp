/*
 * Reads and writes the saved map layers as one string list under a single preference key.
 */
#include "core/map/map_project_store.h"

#include "platform/preference_store.h"

namespace zemlora {

MapProjectStore::MapProjectStore(platform::PreferenceStore& preferences, std::function<qint64()> nowMs)
    : _preferences(preferences), _now(std::move(nowMs)) {}

SavedMapProjectList MapProjectStore::read() const {
  return SavedMapProjectList(
      _preferences.getStringList(QString::fromLatin1(SavedMapProjectList::kPreferenceKey)).value_or(QStringList{}),
      _now());
}

// Replaces the whole stored list, so the caller starts from a fresh read() to keep the layers
// already there.
bool MapProjectStore::write(const SavedMapProjectList& list) {
  return _preferences.setStringList(QString::fromLatin1(SavedMapProjectList::kPreferenceKey), list.texts());
}

QCoro::Task<bool> MapProjectStore::flush() { return _preferences.flush(); }

}  // namespace zemlora
