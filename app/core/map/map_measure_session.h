#pragma once

#include <optional>

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include "core/map/map_autosave.h"
#include "core/map/map_layer_set.h"
#include "core/map/map_measure_state.h"
#include "core/map/map_unit_config.h"
#include "core/map/plan_fit.h"
#include "core/map/saved_map_project_list.h"

namespace zemlora {

class MapProjectStore;

// The open map project around the measuring state: which plan is shown, the project's root id and the
// shown layer's name, its layers and units, and the way its edits reach the store. The measuring
// screen shows it; every rule about saving, opening, renaming and deleting layers lives here, so it
// is tested without a window.
//
// Edits are never lost: an edit schedules the shown layer for the autosave, a pending write goes out
// at once when another layer is shown or the plan is closed, and the first save of a new project
// gives the session its root id, so the autosave follows from then on.
class MapMeasureSession : public QObject {
  Q_OBJECT
public:
  explicit MapMeasureSession(MapProjectStore& store, QObject* parent = nullptr);
  ~MapMeasureSession() override;  // writes a pending layer

  MapMeasureState& state() { return _state; }
  const MapMeasureState& state() const { return _state; }
  const MapLayerSet& layers() const { return _layers; }
  bool hasPlan() const { return !_originalFilePath.isEmpty(); }
  const QString& originalFilePath() const { return _originalFilePath; }
  const std::optional<QString>& cachedImagePath() const { return _cachedImagePath; }
  const std::optional<QString>& projectName() const { return _projectName; }
  const std::optional<QString>& rootId() const { return _rootId; }

  const MapUnitConfig::MapUnits& units() const { return _units; }
  void setUnits(MapUnitConfig::MapUnits units) { _units = std::move(units); }

  // How the plan sits on the canvas; stored points are plan-image pixels and go through it.
  void setFit(const PlanFit& fit) { _fit = fit; }
  const PlanFit& fit() const { return _fit; }

  // A plan freshly imported: a new project with the one empty layer "Layer 1", no name and no root
  // id (nothing is stored until it is saved under a name), no plots and no scale.
  void startNewProject(const QString& originalFilePath, const std::optional<QString>& cachedImagePath);
  // The plan closed (back to the start page): a pending write goes out first; the plots, the scale
  // and the layer name go, so nothing more is written for it.
  void closePlan();

  // The stored layers as the store holds them now.
  SavedMapProjectList stored() const;
  QString defaultProjectName() const { return stored().defaultProjectName(); }

  // The shown layer as a record: the measuring state in plan-image pixels, the plan's paths and the
  // units' keys, named and filed as the session knows it.
  SavedMapProject currentRecord() const;

  // "Save Project": stores the shown layer under `name` (trimmed; empty is refused) within the open
  // project, or as a new project when none is open. False when nothing was written (no plan, blank
  // name, or a store that cannot hold the list).
  struct SaveOutcome {
    bool saved = false;
    bool replaced = false;  // "Project Updated"; otherwise "New Project Saved"
  };
  SaveOutcome saveWithName(const QString& name);
  // Schedules the shown layer for writing (nothing while the layer has no name or project).
  bool autosave();
  // Writes a pending layer now.
  void flush() { _autosave.flush(); }

  // Shows layer `index`: the layer left keeps its plots (and a pending write of it goes out), the
  // state takes the new layer's plots, and that layer is autosaved.
  bool switchLayer(int index);

  // A stored layer opened on a plan whose fit is set: the project's layers, the shown layer's plots,
  // scale and units (`units` from the stored keys), its name and root id.
  void open(const SavedMapProject& record, const MapUnitConfig::MapUnits& units);

  // The stored layer (root id, name) renamed; the open project's layer of that name follows, so the
  // next save does not bring the old name back. False for a blank name, an unchanged one, or one the
  // project already has.
  bool rename(const QString& rootId, const QString& oldName, const QString& newName);
  bool togglePin(const QString& rootId, const QString& name);
  // Deletions give back the plan copies in `planFolder` that no stored layer uses any more.
  QStringList deleteProject(const QString& rootId, const QString& planFolder);
  QStringList deleteLayer(const QString& rootId, const QString& name, const QString& planFolder);

signals:
  // The stored list changed (a save, an autosave, a rename, a pin, a deletion).
  void storedChanged();

private:
  bool write(const SavedMapProjectList& list);

  MapProjectStore& _store;
  MapMeasureState _state;
  MapLayerSet _layers;
  MapAutosave _autosave;
  PlanFit _fit{QSizeF(1, 1), QSizeF(1, 1)};
  QString _originalFilePath;
  std::optional<QString> _cachedImagePath;
  std::optional<QString> _projectName;
  std::optional<QString> _rootId;
  MapUnitConfig::MapUnits _units;
};

}  // namespace zemlora
