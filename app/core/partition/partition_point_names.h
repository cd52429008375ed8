#pragma once

#include <QList>
#include <QPointF>
#include <QString>

#include "core/geometry/plane.h"
#include "core/partition/cut_line.h"

namespace zemlora {

// The names the partition canvas writes beside its points and the distance query reads: the
// boundary's corners anticlockwise from the bottom-left one (a, b, c …), then the points where the
// cut lines touch the boundary or cross each other. After z come a1 … z1, a2 ….
class PartitionPointNames {
public:
  struct Named {
    QString name;
    QPointF point;
  };

  // Points closer than this (feet) are one point.
  static constexpr double kSamePoint = 0.5;
  // Corners within this (feet) are the same corner when ordering the boundary.
  static constexpr double kCornerTolerance = 0.01;

  PartitionPointNames() = delete;

  // Every named point in naming order. A point that would be named twice (the same coordinates)
  // keeps its first place and its later name.
  static QList<Named> build(const geometry::Polygon& polygon, const QList<CutLine>& lines);
  // The touch points of every line in line order: its boundary hits, then its crossings with the
  // other lines (a crossing appears once for each of its two lines).
  static QList<QPointF> touchPoints(const geometry::Polygon& polygon, const QList<CutLine>& lines);
  // The boundary without a closing repeat of its first point, anticlockwise from its bottom-left
  // corner.
  static geometry::Polygon boundaryInNamingOrder(const geometry::Polygon& polygon);
  // 0 → "a", 25 → "z", 26 → "a1", 51 → "z1", 52 → "a2".
  static QString label(int index);
};

}  // namespace zemlora
