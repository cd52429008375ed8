/*
 * Ties the measuring state, its layers and the store together for one open project. Edits go from
 * the state into a record, then through the autosave or a named save into the stored list; opening
 * a project goes the other way. Methods that change the stored list flush the autosave before
 * reading it, so their copy includes the pending layer and a late write does not undo their
 * change. A name and a root id together let the shown layer be autosaved.
 */
#include "core/map/map_measure_session.h"

#include "core/map/map_project_store.h"

namespace zemlora {

MapMeasureSession::MapMeasureSession(MapProjectStore& store, QObject* parent)
    : QObject(parent), _store(store), _autosave(store) {
  connect(&_autosave, &MapAutosave::saved, this, &MapMeasureSession::storedChanged);
}

MapMeasureSession::~MapMeasureSession() { _autosave.flush(); }

void MapMeasureSession::startNewProject(const QString& originalFilePath, const std::optional<QString>& cachedImagePath) {
  _autosave.flush();
  _originalFilePath = originalFilePath;
  _cachedImagePath = cachedImagePath;
  _projectName.reset();
  _rootId.reset();
  _layers = MapLayerSet();
  _state.loadLayer({});
  // loadLayer leaves the scale alone, so the old plan's scale has to be cleared separately.
  _state.loadScale(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void MapMeasureSession::closePlan() {
  _autosave.flush();
  _originalFilePath.clear();
  _cachedImagePath.reset();
  _projectName.reset();
  _rootId.reset();
  _layers = MapLayerSet();
  _state.loadLayer({});
  _state.loadScale(std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

SavedMapProjectList MapMeasureSession::stored() const { return _store.read(); }

SavedMapProject MapMeasureSession::currentRecord() const {
  SavedMapProject record;
  record.captureFrom(_state, _fit);
  // An unsaved project gives empty strings here; saveWithName passes the new name and the optional
  // root id beside the record.
  record.projectName = _projectName.value_or(QString());
  record.rootId = _rootId.value_or(QString());
  record.originalFilePath = _originalFilePath;
  record.cachedImagePath = _cachedImagePath;
  record.updatedAt = _store.now();
  const MapUnitConfig::UnitKeys keys = MapUnitConfig::keys(_units);
  record.scaleUnitKey = keys.scaleUnitKey;
  record.sideUnitKey = keys.sideUnitKey;
  record.areaUnitKey = keys.areaUnitKey;
  return record;
}

bool MapMeasureSession::write(const SavedMapProjectList& list) {
  // The signal goes out after a failed write too, so the return value alone tells whether the list
  // was stored.
  const bool ok = _store.write(list);
  emit storedChanged();
  return ok;
}

MapMeasureSession::SaveOutcome MapMeasureSession::saveWithName(const QString& typed) {
  const QString name = typed.trimmed();
  if (name.isEmpty() || !hasPlan()) return {};
  // A layer waiting for the autosave is written first, so the save below reads it.
  _autosave.flush();
  // A fresh import counts as unnamed until it is stored, even after its chip was tapped.
  const bool hadLayerName = _rootId.has_value();
  _layers.storeCurrent(_state);
  SavedMapProjectList list = _store.read();
  const SavedMapProjectList::SaveResult result = list.saveWithName(currentRecord(), name, _rootId);
  // Stopping here keeps the name and root id as they were, so after a failed first save the
  // project still has no root id and autosave refuses it.
  if (!write(list)) return {};
  _layers.savedAs(name, hadLayerName, _state);
  _projectName = name;
  // The project now exists in the store: later edits are autosaved into it.
  _rootId = result.rootId;
  return {true, result.replaced};
}

bool MapMeasureSession::autosave() {
  if (!hasPlan() || !_projectName || !_rootId) return false;
  _layers.storeCurrent(_state);
  return _autosave.schedule(currentRecord());
}

bool MapMeasureSession::switchLayer(int index) {
  if (index < 0 || index >= _layers.layers().size()) return false;
  // The layer being left goes out first with its last edits.
  if (_projectName && _rootId) autosave();
  _autosave.flush();
  _layers.switchTo(index, _state);
  // In a fresh import the layer now has a name but still no root id, so the autosave below does
  // nothing.
  _projectName = _layers.current().name;
  autosave();
  return true;
}

void MapMeasureSession::open(const SavedMapProject& record, const MapUnitConfig::MapUnits& units) {
  _autosave.flush();
  _originalFilePath = record.originalFilePath;
  _cachedImagePath = record.cachedImagePath;
  const SavedMapProjectList list = _store.read();
  // Uses the fit that is already set, so setFit has to come before open.
  _layers = MapLayerSet::fromStored(list.records(), record, _fit);
  // The stored record of the shown layer (the first of that name) gives the working points and scale.
  SavedMapProject shown = record;
  for (const SavedMapProject& r : list.records())
    if (r.rootId == record.rootId && r.projectName == _layers.current().name) {
      shown = r;
      break;
    }
  // Without a match this is still the record passed in, from which the single fallback layer was
  // built.
  shown.restoreInto(_state, _fit);
  _projectName = shown.projectName;
  _rootId = shown.rootId;
  _units = units;
}

bool MapMeasureSession::rename(const QString& rootId, const QString& oldName, const QString& newName) {
  _autosave.flush();
  SavedMapProjectList list = _store.read();
  if (!list.rename(rootId, oldName, newName)) return false;
  write(list);
  if (_rootId && *_rootId == rootId) {
    // Trimmed so that the names held here carry no outer spaces: " North " becomes "North".
    const QString name = newName.trimmed();
    _layers.rename(oldName, name);
    if (_projectName && *_projectName == oldName) _projectName = name;
  }
  return true;
}

bool MapMeasureSession::togglePin(const QString& rootId, const QString& name) {
  _autosave.flush();
  SavedMapProjectList list = _store.read();
  if (!list.togglePin(rootId, name)) return false;
  write(list);
  return true;
}

QStringList MapMeasureSession::deleteProject(const QString& rootId, const QString& planFolder) {
  _autosave.flush();
  SavedMapProjectList list = _store.read();
  const QStringList orphans = list.deleteProject(rootId, planFolder);
  write(list);
  return orphans;
}

QStringList MapMeasureSession::deleteLayer(const QString& rootId, const QString& name, const QString& planFolder) {
  _autosave.flush();
  SavedMapProjectList list = _store.read();
  const QStringList orphans = list.deleteLayer(rootId, name, planFolder);
  write(list);
  return orphans;
}

}  // namespace zemlora
