/*
 * Gives the corners of a boundary, and the separate points where cut lines touch it or each other,
 * short labels. build() puts the corners in a fixed order starting at the bottom-left, labels
 * them, then goes on counting through the touch points. NearIndex drops touch points that lie too
 * near a vertex or an earlier touch point, so a crossing met from both lines gets one label.
 */
#include "core/partition/partition_point_names.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "core/partition/polygon_splitter.h"

namespace zemlora {

namespace {

// Points in cells of kSamePoint, so "is a kept point closer than kSamePoint" looks at nine cells
// instead of every point: the crossings of a few hundred lines run into the tens of thousands.
class NearIndex {
public:
  // Cells are as wide as the search radius, so a closer point can lie only in p's own cell or the
  // eight around it.
  bool hasNear(const QPointF& p) const {
    if (!geometry::isFinite(p)) return hasNonFinite(p);
    const auto [cx, cy] = cell(p);
    for (long long dx = -1; dx <= 1; ++dx)
      for (long long dy = -1; dy <= 1; ++dy) {
        const auto it = _cells.find(key(cx + dx, cy + dy));
        if (it == _cells.end()) continue;
        for (const QPointF& q : it->second)
          if (geometry::distance(p, q) < PartitionPointNames::kSamePoint) return true;
      }
    return false;
  }
  void add(const QPointF& p) {
    // NaN and infinity have no cell number, so such points wait in a plain list.
    if (!geometry::isFinite(p)) {
      _nonFinite.append(p);
      return;
    }
    const auto [cx, cy] = cell(p);
    _cells[key(cx, cy)].push_back(p);
  }

private:
  static std::pair<long long, long long> cell(const QPointF& p) {
    // Far-off points share the outermost cells; the distance check keeps the answer exact.
    const auto c = [](double v) {
      // Clamped first, as casting a double outside the range of long long is undefined; 1e15
      // leaves room for the neighbour offsets.
      return static_cast<long long>(std::clamp(std::floor(v / PartitionPointNames::kSamePoint), -1e15, 1e15));
    };
    return {c(p.x()), c(p.y())};
  }
  static std::uint64_t key(long long x, long long y) {
    // Two cells may share a key; that costs only extra distance checks, not a wrong answer.
    return static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ static_cast<std::uint64_t>(y);
  }
  bool hasNonFinite(const QPointF& p) const {
    for (const QPointF& q : _nonFinite)
      if (geometry::distance(p, q) < PartitionPointNames::kSamePoint) return true;
    return false;
  }

  std::unordered_map<std::uint64_t, std::vector<QPointF>> _cells;
  QList<QPointF> _nonFinite;
};

}  // namespace

QList<QPointF> PartitionPointNames::touchPoints(const geometry::Polygon& polygon, const QList<CutLine>& lines) {
  QList<QPointF> points;
  for (const CutLine& line : lines)
    points.append(PolygonSplitter::collectTouchPoints(lines, line.p1, line.p2, polygon, &line));
  return points;
}

geometry::Polygon PartitionPointNames::boundaryInNamingOrder(const geometry::Polygon& polygon) {
  geometry::Polygon boundary = polygon;
  if (boundary.size() >= 3 && geometry::distance(boundary.last(), boundary.first()) <= kCornerTolerance)
    boundary.removeLast();
  if (boundary.isEmpty()) return boundary;

  double minY = boundary.first().y();
  for (const QPointF& p : boundary) minY = std::min(minY, p.y());
  // The bottom-left corner: lowest, then leftmost; between equal x the later one.
  std::optional<QPointF> start;
  for (const QPointF& p : boundary) {
    if (std::abs(p.y() - minY) > kCornerTolerance) continue;
    if (!start || p.x() <= start->x()) start = p;
  }
  const QPointF centre = geometry::vertexMean(boundary);
  const auto angle = [&](const QPointF& p) {
    const double a = std::atan2(p.y() - centre.y(), p.x() - centre.x());
    // NaN would break the ordering the sort relies on; 4.0 is above pi, so such points go last.
    return std::isnan(a) ? 4.0 : a;
  };
  std::stable_sort(boundary.begin(), boundary.end(),
                   [&](const QPointF& a, const QPointF& b) { return angle(a) < angle(b); });
  // For corners (0, 0), (10, 0), (10, 8), (0, 8) around centre (5, 4) the sort runs
  // counter-clockwise from (0, 0), so the rotation moves nothing; it matters when the start corner
  // does not have the smallest angle.
  if (start) {
    const auto first = std::find_if(boundary.begin(), boundary.end(), [&](const QPointF& p) {
      return geometry::distance(p, *start) <= kCornerTolerance;
    });
    if (first != boundary.end()) std::rotate(boundary.begin(), first, boundary.end());
  }
  return boundary;
}

// index must not be negative. 0 gives a, 25 z, 26 a1, 27 b1 and 52 a2.
QString PartitionPointNames::label(int index) {
  static const char* const kLetters = "abcdefghijklmnopqrstuvwxyz";
  const QChar letter = QLatin1Char(kLetters[index % 26]);
  if (index < 26) return QString(letter);
  return QString(letter) + QString::number(index / 26);
}

QList<PartitionPointNames::Named> PartitionPointNames::build(const geometry::Polygon& polygon,
                                                             const QList<CutLine>& lines) {
  const geometry::Polygon boundary = boundaryInNamingOrder(polygon);

  // The cut lines' points that are not corners, in order, each once.
  NearIndex kept;
  NearIndex corners;
  for (const QPointF& p : polygon) {
    // Seeding with the vertices keeps touch points at a corner from being named again.
    if (!kept.hasNear(p)) kept.add(p);
  }
  for (const QPointF& p : boundary) corners.add(p);
  QList<QPointF> interior;
  for (const QPointF& p : touchPoints(polygon, lines)) {
    if (kept.hasNear(p)) continue;
    kept.add(p);
    if (!corners.hasNear(p)) interior.append(p);
  }

  QList<Named> named;
  named.reserve(boundary.size() + interior.size());
  int index = 0;
  for (const QPointF& p : boundary) {
    const QString name = label(index++);
    // Only corners can repeat exactly: the other points are at least kSamePoint from all kept.
    const auto same = std::find_if(named.begin(), named.end(),
                                   [&](const Named& n) { return geometry::samePoint(n.point, p); });
    // The repeated corner keeps its place under the later name, and the earlier letter goes
    // unused.
    if (same != named.end())
      same->name = name;
    else
      named.append({name, p});
  }
  for (const QPointF& p : interior) named.append({label(index++), p});
  return named;
}

}  // namespace zemlora
