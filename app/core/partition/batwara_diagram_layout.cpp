#include "core/partition/batwara_diagram_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/geometry/geometry_utils.h"

namespace zemlora {

namespace {

using Json = nlohmann::ordered_json;

QList<QPointF> pointsOf(const Json& item, const char* key) {
  QList<QPointF> points;
  if (!BatwaraResult::readPoints(item, key, &points)) points.clear();  // unreadable: drawn as absent
  return points;
}

QString nameOf(const Json& plot) {
  if (!plot.is_object()) return {};
  const auto it = plot.find("name");
  if (it == plot.end() || !it->is_string()) return {};
  const auto& s = it->get_ref<const std::string&>();
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Rectangles overlap only when they share area: touching edges do not count.
bool overlaps(const QRectF& a, const QRectF& b) {
  return a.right() > b.left() && b.right() > a.left() && a.bottom() > b.top() && b.bottom() > a.top();
}

}  // namespace

QList<QPointF> BatwaraDiagramLayout::mainBoundaryInOrder(const BatwaraResult& result) {
  QList<QPointF> boundary;
  for (std::size_t k = 0; k < result.mainSides.size(); ++k) {
    const QList<QPointF> points = pointsOf(result.mainSides[k], "points");
    if (points.isEmpty()) continue;
    boundary.append(k == 0 ? points : points.mid(1));
  }
  return boundary;
}

bool BatwaraDiagramLayout::isPointInsidePolygon(const QPointF& p, const QList<QPointF>& polygon) {
  bool inside = false;
  const qsizetype n = polygon.size();
  for (qsizetype i = 0, j = n - 1; i < n; j = i++) {
    const QPointF& a = polygon[i];
    const QPointF& b = polygon[j];
    if ((a.y() > p.y()) != (b.y() > p.y()) &&
        p.x() < (b.x() - a.x()) * (p.y() - a.y()) / (b.y() - a.y() + 0.00001) + a.x())
      inside = !inside;
  }
  return inside;
}

double BatwaraDiagramLayout::distancePointToSegment(const QPointF& p, const QPointF& a, const QPointF& b) {
  return GeometryUtils::distance(p, GeometryUtils::projectPointToSegment(p, a, b));
}

bool BatwaraDiagramLayout::isFarFromInternalLines(const QPointF& p, const QList<QLineF>& lines, double minimum) {
  for (const QLineF& line : lines)
    if (distancePointToSegment(p, line.p1(), line.p2()) < minimum) return false;
  return true;
}

BatwaraDiagramLayout BatwaraDiagramLayout::compute(const BatwaraResult& result, const QSizeF& canvas,
                                                   const MeasureText& measure) {
  BatwaraDiagramLayout layout;

  QList<QList<QPointF>> polygons;
  double minX = std::numeric_limits<double>::infinity();
  double minY = minX;
  double maxX = -minX;
  double maxY = -minX;
  for (const Json& plot : result.plots) {
    polygons.append(pointsOf(plot, "polygon"));
    for (const QPointF& p : polygons.last()) {
      minX = std::min(minX, p.x());
      maxX = std::max(maxX, p.x());
      minY = std::min(minY, p.y());
      maxY = std::max(maxY, p.y());
    }
  }
  if (!std::isfinite(minX)) return layout;  // no point at all: the empty box

  const double w = maxX - minX;
  const double h = maxY - minY;
  const double width = canvas.width();
  const double height = canvas.height();
  // A flat or single-point drawing has no extent along an axis; that axis then sets no scale.
  double scale = std::min(w > 0 ? width / w : std::numeric_limits<double>::infinity(),
                          h > 0 ? height / h : std::numeric_limits<double>::infinity());
  if (!std::isfinite(scale)) scale = 1;
  scale *= 0.8;
  const double centreX = minX + w / 2;
  const double centreY = minY + h / 2;
  const auto map = [&](const QPointF& p) {
    return QPointF(width / 2 + (p.x() - centreX) * scale, height / 2 - (p.y() - centreY) * scale);
  };
  const auto mapAll = [&](const QList<QPointF>& points) {
    QList<QPointF> mapped;
    mapped.reserve(points.size());
    for (const QPointF& p : points) mapped.append(map(p));
    return mapped;
  };

  QList<QLineF> worldLines;
  for (const Json& line : result.internalLines) {
    const QList<QPointF> points = pointsOf(line, "line");
    if (points.size() >= 2) worldLines.append(QLineF(points[0], points[1]));
  }

  // The whole plot and the corner letters.
  if (!polygons.isEmpty() && !polygons.first().isEmpty()) {
    layout.wholePlot = mapAll(polygons.first());
    const QList<QPointF> boundary = mapAll(mainBoundaryInOrder(result));
    const qsizetype n = boundary.size();
    QList<QPointF> placed;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF p = boundary[i];
      const QPointF prev = boundary[(i + n - 1) % n];
      const QPointF next = boundary[(i + 1) % n];
      const double chord = GeometryUtils::distance(prev, next);
      // Off the point along the normal of the chord through its neighbours; straight up when the
      // neighbours coincide and there is no chord.
      const QPointF normal = chord > 0 ? QPointF(-(next.y() - prev.y()), next.x() - prev.x()) * (16 / chord)
                                       : QPointF(0, -16);
      Corner corner;
      corner.dot = p;
      corner.letter = BatwaraResult::cornerLabel(static_cast<int>(i));
      const QSizeF size = measure(corner.letter, kLetterPixelSize);
      QPointF topLeft = p + normal - QPointF(size.width() / 2, size.height() / 2);
      for (const QPointF& other : placed)
        if (GeometryUtils::distance(topLeft, other) < 14) topLeft.ry() -= 16;
      placed.append(topLeft);
      corner.letterRect = QRectF(topLeft, size);
      layout.corners.append(corner);
    }
  }

  // Plots with their names.
  QPointF dir(0, 0);
  if (!result.internalLines.empty()) {
    const QList<QPointF> first = pointsOf(result.internalLines.front(), "line");
    if (first.size() >= 2) {
      const QPointF d = first[1] - first[0];
      dir = QPointF(-d.y(), d.x()) / (std::hypot(d.x(), d.y()) + 1e-4);
    }
  }
  QList<QRectF> nameRects;
  for (qsizetype k = 0; k < polygons.size(); ++k) {
    const QList<QPointF>& polygon = polygons[k];
    if (polygon.isEmpty()) continue;
    Plot plot;
    plot.outline = mapAll(polygon);
    plot.name = nameOf(result.plots[static_cast<std::size_t>(k)]);
    const QPointF c = GeometryUtils::calculateCentroid(polygon);
    const QSizeF size = plot.name.isEmpty() ? QSizeF() : measure(plot.name, kNamePixelSize);
    plot.nameCentre = map(c);
    for (int j = 0; j < 14; ++j) {
      const double r = (0.03 + 0.025 * (j / 2)) * w;
      const QPointF candidate = j % 2 == 0 ? c + dir * r : c - dir * r;
      if (!isPointInsidePolygon(candidate, polygon) || !isFarFromInternalLines(candidate, worldLines, 0.04 * w))
        continue;
      const QPointF at = map(candidate);
      const QRectF rect(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(), size.height());
      if (std::any_of(nameRects.begin(), nameRects.end(), [&](const QRectF& other) { return overlaps(rect, other); }))
        continue;
      nameRects.append(rect);
      plot.nameCentre = at;
      break;
    }
    layout.plots.append(plot);
  }

  for (const QLineF& line : worldLines) layout.internalLines.append(QLineF(map(line.p1()), map(line.p2())));
  return layout;
}

}  // namespace zemlora
