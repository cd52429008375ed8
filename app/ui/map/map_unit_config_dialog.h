#pragma once

#include <vector>

#include "core/map/map_unit_config.h"
#include "ui/map/map_dialog.h"

class QPushButton;

namespace zemlora {

class CustomDropdown;
class GlobalAreaUnitProvider;

// "Unit Configuration": the scale's length unit, the side labels' length unit and the area labels'
// unit. A choice applies at once (`unitsChanged`); the measurer's next autosave stores the keys.
class MapUnitConfigDialog : public MapDialog {
  Q_OBJECT
public:
  MapUnitConfigDialog(const GlobalAreaUnitProvider& provider, MapUnitConfig::MapUnits units, QWidget* parent = nullptr);

  CustomDropdown* scaleUnit() const { return _scale; }
  CustomDropdown* sideUnit() const { return _side; }
  CustomDropdown* areaUnit() const { return _area; }
  QPushButton* doneButton() const { return _done; }
  const MapUnitConfig::MapUnits& units() const { return _units; }

signals:
  void unitsChanged(const zemlora::MapUnitConfig::MapUnits& units);

private:
  MapUnitConfig::MapUnits _units;
  std::vector<MapUnitConfig::Item<MeasuringUnitModel>> _lengths;
  std::vector<MapUnitConfig::Item<AreaUnitPtr>> _areas;
  CustomDropdown* _scale;
  CustomDropdown* _side;
  CustomDropdown* _area;
  QPushButton* _done;
};

}  // namespace zemlora
