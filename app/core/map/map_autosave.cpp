/*
 * Holds at most one layer and writes it into the stored list when the timer runs out, on a flush,
 * or when a different layer arrives. Layers are told apart by root id and project name.
 */
#include "core/map/map_autosave.h"

#include "core/map/map_project_store.h"

namespace zemlora {

MapAutosave::MapAutosave(MapProjectStore& store, QObject* parent) : QObject(parent), _store(store) {
  _timer.setSingleShot(true);
  _timer.setInterval(kDelayMs);
  connect(&_timer, &QTimer::timeout, this, &MapAutosave::write);
}

MapAutosave::~MapAutosave() { flush(); }

bool MapAutosave::schedule(SavedMapProject layer) {
  if (layer.originalFilePath.isEmpty() || layer.projectName.isEmpty() || layer.rootId.isEmpty()) return false;
  if (_pending && (_pending->rootId != layer.rootId || _pending->projectName != layer.projectName)) write();
  _pending = std::move(layer);
  // Starting a running timer restarts it, so a burst of edits ends in one write.
  _timer.start();
  return true;
}

bool MapAutosave::flush() {
  if (!_pending) return false;
  write();
  return true;
}

void MapAutosave::write() {
  _timer.stop();
  if (!_pending) return;
  SavedMapProject layer = std::move(*_pending);
  // Cleared before saved() is emitted, so a layer scheduled by a connected slot is kept.
  _pending.reset();
  layer.updatedAt = _store.now();
  SavedMapProjectList list = _store.read();
  list.overwrite(std::move(layer));
  _store.write(list);
  emit saved();
}

}  // namespace zemlora
