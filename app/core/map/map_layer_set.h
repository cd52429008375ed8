#pragma once

#include <optional>

#include <QList>
#include <QString>

#include "core/map/map_layer.h"
#include "core/map/saved_map_project.h"

namespace zemlora {

class MapMeasureState;
class PlanFit;

// The layers of the open map project and which one is shown. The shown layer's plots live in the
// measuring state while it is shown; its entry here is refreshed from them on every switch and save,
// so no layer's edits are lost when another is chosen.
class MapLayerSet {
public:
  // A fresh import: one empty layer "Layer 1".
  MapLayerSet();

  const QList<MapLayer>& layers() const { return _layers; }
  int currentIndex() const { return _current; }
  const MapLayer& current() const { return _layers[_current]; }

  // The layers of a stored project (root id of `opened`), in stored order, their plots put on the
  // canvas through `fit`; the shown layer is the first named like `opened` (else the first).
  static MapLayerSet fromStored(const QList<SavedMapProject>& records, const SavedMapProject& opened, const PlanFit& fit);

  // Keeps a copy of the shown plots as the current layer's.
  void storeCurrent(const MapMeasureState& state);
  // Shows layer `index`: the shown plots are kept in the layer being left, the state takes the new
  // layer's plots and loses its selection, working points and history (their indices named the old
  // plots). False, changing nothing, for an index that names no layer.
  bool switchTo(int index, MapMeasureState& state);

  // After a save under `name`: a fresh import's only layer "Layer 1" takes the name; otherwise the
  // layer of that name takes the plots, or a new layer of that name is added. It becomes current.
  void savedAs(const QString& name, bool hadLayerName, const MapMeasureState& state);
  // A stored layer renamed: the layer of that name takes the new one. False when none has it.
  bool rename(const QString& oldName, const QString& newName);

private:
  QList<MapLayer> _layers;
  int _current = 0;
};

}  // namespace zemlora
