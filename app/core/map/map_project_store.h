#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "core/map/saved_map_project_list.h"

namespace zemlora {

namespace platform {
class PreferenceStore;
}

// The saved map layers in the preference store. A change reads the list, changes it and sets it
// back in one turn of the UI thread (the store changes memory at once), so two writes never lose
// each other's layer; `flush()` completes once the file holds them.
class MapProjectStore {
public:
  MapProjectStore(platform::PreferenceStore& preferences, std::function<qint64()> nowMs);

  // The list as stored now (a missing list reads as empty), stamped with the current time.
  SavedMapProjectList read() const;
  // False when the store cannot hold the list.
  bool write(const SavedMapProjectList& list);
  QCoro::Task<bool> flush();
  qint64 now() const { return _now(); }

private:
  platform::PreferenceStore& _preferences;
  std::function<qint64()> _now;
};

}  // namespace zemlora
