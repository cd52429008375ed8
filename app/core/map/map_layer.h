#pragma once

#include <QList>
#include <QString>

#include "core/geometry/plane.h"

namespace zemlora {

// One layer of the open map project: its name and its closed plots (canvas pixels).
struct MapLayer {
  QString name;
  QList<geometry::Polygon> plots;
  bool isVisible = true;
};

}  // namespace zemlora
