/*
 * Keeps the project's layers and the index of the shown one, and moves plots between them and the
 * measuring state. The list holds at least one layer and the index names one of them, which
 * current() and storeCurrent rely on without checking.
 */
#include "core/map/map_layer_set.h"

#include "core/map/map_measure_state.h"
#include "core/map/plan_fit.h"

namespace zemlora {

MapLayerSet::MapLayerSet() : _layers{MapLayer{QStringLiteral("Layer 1"), {}, true}} {}

MapLayerSet MapLayerSet::fromStored(const QList<SavedMapProject>& records, const SavedMapProject& opened,
                                    const PlanFit& fit) {
  MapLayerSet set;
  set._layers.clear();
  for (const SavedMapProject& record : records) {
    if (record.rootId != opened.rootId) continue;
    MapLayer layer{record.projectName, {}, true};
    for (const geometry::Polygon& plot : record.allPlots) layer.plots.append(fit.toCanvas(plot));
    set._layers.append(layer);
  }
  // No stored record has this root id, so the opened record itself becomes the single layer and
  // the list is not left empty.
  if (set._layers.isEmpty()) {
    MapLayer layer{opened.projectName, {}, true};
    for (const geometry::Polygon& plot : opened.allPlots) layer.plots.append(fit.toCanvas(plot));
    set._layers.append(layer);
  }
  set._current = 0;
  for (int i = 0; i < set._layers.size(); ++i)
    if (set._layers[i].name == opened.projectName) {
      set._current = i;
      break;
    }
  return set;
}

void MapLayerSet::storeCurrent(const MapMeasureState& state) { _layers[_current].plots = state.plots(); }

bool MapLayerSet::switchTo(int index, MapMeasureState& state) {
  if (index < 0 || index >= _layers.size()) return false;
  // Has to run before _current changes; afterwards the shown plots would be written over the layer
  // about to be shown.
  storeCurrent(state);
  _current = index;
  state.loadLayer(_layers[index].plots);
  return true;
}

void MapLayerSet::savedAs(const QString& name, bool hadLayerName, const MapMeasureState& state) {
  storeCurrent(state);
  // With hadLayerName set, a layer that is really called "Layer 1" keeps its name and the save
  // goes on to the search below.
  if (!hadLayerName && _layers.size() == 1 && _layers[0].name == QStringLiteral("Layer 1")) {
    _layers[0] = MapLayer{name, state.plots(), true};
    _current = 0;
    return;
  }
  for (int i = 0; i < _layers.size(); ++i)
    if (_layers[i].name == name) {
      _layers[i].plots = state.plots();
      _current = i;
      return;
    }
  _layers.append(MapLayer{name, state.plots(), true});
  _current = static_cast<int>(_layers.size()) - 1;
}

bool MapLayerSet::rename(const QString& oldName, const QString& newName) {
  for (MapLayer& layer : _layers)
    if (layer.name == oldName) {
      layer.name = newName;
      return true;
    }
  return false;
}

}  // namespace zemlora
