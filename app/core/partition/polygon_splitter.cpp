#include "core/partition/polygon_splitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "core/geometry/tolerances.h"

namespace zemlora {

namespace {

using geometry::cross;
using geometry::dot;
using geometry::isFinite;
using geometry::samePoint;
using Polygon = geometry::Polygon;

bool isNear(const QPointF& p, const QList<QPointF>& kept) {
  return std::any_of(kept.begin(), kept.end(),
                     [&](const QPointF& k) { return geometry::distance(p, k) < geometry::kTouchMergeDistance; });
}

// The outline without repeated neighbours or a closing repeat of the first point; none when a
// point is not finite or fewer than 3 corners remain.
std::optional<Polygon> cleanOutline(const Polygon& polygon) {
  Polygon out;
  out.reserve(polygon.size());
  for (const QPointF& p : polygon) {
    if (!isFinite(p)) return std::nullopt;
    if (out.isEmpty() || !samePoint(out.last(), p)) out.append(p);
  }
  while (out.size() > 1 && samePoint(out.first(), out.last())) out.removeLast();
  if (out.size() < 3) return std::nullopt;
  return out;
}

int orientation(const QPointF& a, const QPointF& b, const QPointF& c) {
  const double v = cross(b - a, c - a);
  return (v > 0) - (v < 0);
}

// Segments a–b and c–d cross, each passing strictly from one side of the other to the other.
// Edges that only touch, or lie along one line (where rounding cannot tell the sides apart), do
// not count: the split's own area check catches what they would spoil.
bool crossProperly(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d) {
  return orientation(a, b, c) * orientation(a, b, d) < 0 && orientation(c, d, a) * orientation(c, d, b) < 0;
}

// No edge crosses another.
bool hasNoCrossing(const Polygon& v) {
  const qsizetype n = v.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& a = v[i];
    const QPointF& b = v[(i + 1) % n];
    for (qsizetype j = i + 2; j < n; ++j) {
      if (i == 0 && j == n - 1) continue;  // the closing edge is the first one's neighbour
      if (crossProperly(a, b, v[j], v[(j + 1) % n])) return false;
    }
  }
  return true;
}

double signedAreaAboutFirst(const Polygon& polygon) {
  // About the first corner rather than the origin: far from the origin the products would lose
  // the digits that tell a piece's area.
  const qsizetype n = polygon.size();
  if (n < 3) return 0;
  const QPointF o = polygon[0];
  double sum = 0;
  for (qsizetype i = 1; i + 1 < n; ++i) sum += cross(polygon[i] - o, polygon[i + 1] - o);
  return sum / 2;
}

// Runs anticlockwise (y up) from the corner whose direction from the corners' mean has the
// smallest angle, which is where an angle sort would start on a convex piece.
Polygon startAtSmallestAngle(Polygon piece) {
  const QPointF mean = geometry::vertexMean(piece);
  qsizetype start = 0;
  double smallest = std::numeric_limits<double>::infinity();
  for (qsizetype i = 0; i < piece.size(); ++i) {
    const double angle = std::atan2(piece[i].y() - mean.y(), piece[i].x() - mean.x());
    if (angle < smallest) {
      smallest = angle;
      start = i;
    }
  }
  std::rotate(piece.begin(), piece.begin() + start, piece.end());
  return piece;
}

// A place where the cut's line crosses or touches the boundary.
struct Hit {
  double t;   // along the cut, 0 at p1, 1 at p2
  int edge;   // from corner edge to corner edge + 1
  double s;   // along that edge; exactly 0 or 1 at a corner
  QPointF point;
};

struct Node {
  QPointF point;
  double t = 0;  // along the cut, for nodes on it
  struct Link {
    int to;
    double angle;
    bool chord;
    bool visited;
  };
  std::vector<Link> links;  // sorted by angle
};

// The pieces of a simple outline cut along p1→p2; none when no stretch of the cut runs through
// the inside or the pieces would not add up.
std::optional<QList<Polygon>> cutAlongChords(const Polygon& polygon, const QPointF& p1, const QPointF& p2) {
  if (!isFinite(p1) || !isFinite(p2)) return std::nullopt;
  std::optional<Polygon> outline = cleanOutline(polygon);
  if (!outline) return std::nullopt;
  Polygon v = *outline;
  const double area = signedAreaAboutFirst(v);
  if (!(area != 0) || !std::isfinite(area)) return std::nullopt;
  if (area < 0) std::reverse(v.begin(), v.end());
  if (!hasNoCrossing(v)) return std::nullopt;
  const int n = static_cast<int>(v.size());

  const QPointF d = p2 - p1;
  std::vector<Hit> hits;
  for (int i = 0; i < n; ++i) {
    const QPointF a = v[i];
    const QPointF r = v[(i + 1) % n] - a;
    const double den = cross(r, d);
    if (!(std::fabs(den) >= geometry::kParallelCross)) continue;
    const QPointF ap = p1 - a;
    double s = cross(ap, d) / den;
    double t = cross(ap, r) / den;
    if (!std::isfinite(s) || !std::isfinite(t)) continue;
    if (std::fabs(s) <= geometry::kCornerSnapRelative) s = 0;
    if (std::fabs(s - 1) <= geometry::kCornerSnapRelative) s = 1;
    if (s < 0 || s > 1) continue;
    if (t < -geometry::kCornerSnapRelative || t > 1 + geometry::kCornerSnapRelative) continue;
    t = std::clamp(t, 0.0, 1.0);
    const QPointF point = s == 0 ? a : s == 1 ? v[(i + 1) % n] : a + r * s;
    hits.push_back({t, i, s, point});
  }
  if (hits.size() < 2) return std::nullopt;
  std::sort(hits.begin(), hits.end(), [](const Hit& x, const Hit& y) { return x.t < y.t; });

  // Nodes: the corners, then one per distinct hit that is not a corner.
  std::vector<Node> nodes(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) nodes[static_cast<std::size_t>(i)].point = v[i];
  std::vector<std::vector<std::pair<double, int>>> onEdge(static_cast<std::size_t>(n));  // (s, node)
  std::vector<int> cutNodes;  // in order along the cut
  for (std::size_t k = 0; k < hits.size(); ++k) {
    const Hit& h = hits[k];
    int node;
    if (h.s == 0 || h.s == 1) {
      node = (h.edge + (h.s == 1 ? 1 : 0)) % n;
    } else {
      node = static_cast<int>(nodes.size());
      nodes.push_back(Node{h.point, h.t, {}});
      onEdge[static_cast<std::size_t>(h.edge)].push_back({h.s, node});
    }
    nodes[static_cast<std::size_t>(node)].t = h.t;
    // A corner is found on both of its edges: one node.
    if (cutNodes.empty() || !samePoint(nodes[static_cast<std::size_t>(cutNodes.back())].point, nodes[static_cast<std::size_t>(node)].point))
      cutNodes.push_back(node);
  }

  // Chords: the stretches between neighbouring nodes whose middle lies clearly inside.
  const QRectF box = *geometry::finiteBounds(v);
  const double margin = geometry::kInsideMarginRelative * std::max(box.width(), box.height());
  std::vector<std::pair<int, int>> chords;
  for (std::size_t k = 0; k + 1 < cutNodes.size(); ++k) {
    const QPointF& a = nodes[static_cast<std::size_t>(cutNodes[k])].point;
    const QPointF& b = nodes[static_cast<std::size_t>(cutNodes[k + 1])].point;
    if (geometry::distance(a, b) <= margin) continue;
    const QPointF mid = (a + b) / 2;
    if (!geometry::isPointInsidePolygon(mid, v)) continue;
    bool clear = true;
    for (int i = 0; i < n && clear; ++i) clear = geometry::distanceToSegment(mid, v[i], v[(i + 1) % n]) > margin;
    if (clear) chords.push_back({cutNodes[k], cutNodes[k + 1]});
  }
  if (chords.empty()) return std::nullopt;

  // The boundary with the hits in place, anticlockwise, and the chords: a plane graph whose
  // inner faces are the pieces.
  std::vector<int> cycle;
  for (int i = 0; i < n; ++i) {
    cycle.push_back(i);
    auto& extra = onEdge[static_cast<std::size_t>(i)];
    std::sort(extra.begin(), extra.end());
    for (const auto& [s, node] : extra) cycle.push_back(node);
  }
  const auto link = [&](int from, int to, bool chord, bool inner) {
    Node& a = nodes[static_cast<std::size_t>(from)];
    const QPointF dir = nodes[static_cast<std::size_t>(to)].point - a.point;
    // Outer sides of boundary edges are never walked: marked visited from the start.
    a.links.push_back({to, std::atan2(dir.y(), dir.x()), chord, !inner});
  };
  const std::size_t m = cycle.size();
  for (std::size_t k = 0; k < m; ++k) {
    const int a = cycle[k];
    const int b = cycle[(k + 1) % m];
    link(a, b, false, true);
    link(b, a, false, false);
  }
  for (const auto& [a, b] : chords) {
    link(a, b, true, true);
    link(b, a, true, true);
  }
  for (Node& node : nodes)
    std::sort(node.links.begin(), node.links.end(), [](const Node::Link& x, const Node::Link& y) { return x.angle < y.angle; });

  struct Face {
    Polygon outline;
    bool left = true;
    double t = 0;
  };
  std::vector<Face> faces;
  const std::size_t maxSteps = 2 * (m + 2 * chords.size()) + 1;
  for (std::size_t start = 0; start < nodes.size(); ++start) {
    for (std::size_t slot = 0; slot < nodes[start].links.size(); ++slot) {
      if (nodes[start].links[slot].visited) continue;
      Face face;
      bool sided = false;
      std::size_t u = start;
      std::size_t j = slot;
      std::size_t steps = 0;
      while (!nodes[u].links[j].visited) {
        if (++steps > maxSteps) return std::nullopt;
        Node::Link& out = nodes[u].links[j];
        out.visited = true;
        const auto w = static_cast<std::size_t>(out.to);
        if (face.outline.isEmpty() || !samePoint(face.outline.last(), nodes[u].point)) face.outline.append(nodes[u].point);
        if (out.chord && !sided) {
          sided = true;
          face.left = dot(nodes[w].point - nodes[u].point, d) > 0;
          face.t = std::min(nodes[u].t, nodes[w].t);
        }
        // At w, turn to the next link clockwise from the way back: the face stays on the left.
        const auto& back = nodes[w].links;
        const auto it = std::find_if(back.begin(), back.end(), [&](const Node::Link& l) { return l.to == static_cast<int>(u); });
        if (it == back.end()) return std::nullopt;
        const std::size_t at = static_cast<std::size_t>(it - back.begin());
        j = (at + back.size() - 1) % back.size();
        u = w;
      }
      if (!(u == start && j == slot)) return std::nullopt;  // did not close where it began
      while (face.outline.size() > 1 && samePoint(face.outline.first(), face.outline.last())) face.outline.removeLast();
      faces.push_back(std::move(face));
    }
  }

  // Keep the split only when the pieces tile the outline.
  double sum = 0;
  for (const Face& face : faces) {
    const double a = signedAreaAboutFirst(face.outline);
    if (!(a > 0)) return std::nullopt;
    sum += a;
  }
  const double whole = std::fabs(area);
  if (!(std::fabs(sum - whole) <= geometry::kSplitAreaCheckRelative * whole)) return std::nullopt;

  std::stable_sort(faces.begin(), faces.end(), [](const Face& x, const Face& y) {
    if (x.left != y.left) return x.left;
    return x.t < y.t;
  });
  QList<Polygon> pieces;
  pieces.reserve(static_cast<qsizetype>(faces.size()));
  for (Face& face : faces) pieces.append(startAtSmallestAngle(std::move(face.outline)));
  return pieces;
}

}  // namespace

std::optional<QPointF> PolygonSplitter::intersect(const QPointF& a, const QPointF& b, const QPointF& c,
                                                  const QPointF& d) {
  const QPointF r = b - a;
  const QPointF s = d - c;
  const double den = cross(r, s);
  if (!(std::fabs(den) >= geometry::kParallelCross)) return std::nullopt;  // also NaN
  const double t = cross(c - a, s) / den;
  if (!(t >= 0 && t <= 1)) return std::nullopt;
  const double u = cross(c - a, r) / den;
  if (!(u >= 0 && u <= 1)) return std::nullopt;
  const QPointF hit = a + r * t;
  if (!isFinite(hit)) return std::nullopt;
  return hit;
}

QList<QPointF> PolygonSplitter::polygonLineIntersections(const Polygon& polygon, const QPointF& p1,
                                                         const QPointF& p2) {
  QList<QPointF> hits;
  const qsizetype n = polygon.size();
  for (qsizetype i = 0; i < n; ++i) {
    const auto hit = intersect(polygon[i], polygon[(i + 1) % n], p1, p2);
    if (hit && !isNear(*hit, hits)) hits.append(*hit);
  }
  return hits;
}

QList<QPointF> PolygonSplitter::removeDuplicatePoints(const QList<QPointF>& points) {
  QList<QPointF> kept;
  for (const QPointF& p : points)
    if (!isNear(p, kept)) kept.append(p);
  return kept;
}

void PolygonSplitter::sortClockwise(QList<QPointF>& points) {
  if (points.isEmpty()) return;
  const QPointF mean = geometry::vertexMean(points);
  // A point that is not a number sorts last, so the order stays well defined.
  const auto angle = [&](const QPointF& p) {
    const double a = std::atan2(p.y() - mean.y(), p.x() - mean.x());
    return std::isnan(a) ? 4.0 : a;
  };
  std::stable_sort(points.begin(), points.end(), [&](const QPointF& x, const QPointF& y) { return angle(x) < angle(y); });
}

QList<PolygonSplitter::Polygon> PolygonSplitter::splitPolygon(const Polygon& polygon, const QPointF& p1,
                                                              const QPointF& p2) {
  if (polygonLineIntersections(polygon, p1, p2).size() < 2) return {polygon};
  std::optional<QList<Polygon>> pieces = cutAlongChords(polygon, p1, p2);
  if (!pieces) return {polygon};
  return *pieces;
}

double PolygonSplitter::polygonArea(const Polygon& polygon) {
  const double area = geometry::polygonArea(polygon);
  return std::isfinite(area) ? area : 0;
}

bool PolygonSplitter::lineHasAtLeastTwoTouches(const QList<CutLine>& lines, const QPointF& p1, const QPointF& p2,
                                               const Polygon& polygon, const CutLine* self) {
  qsizetype count = polygonLineIntersections(polygon, p1, p2).size();
  for (const CutLine& line : lines) {
    if (count >= 2) return true;
    if (&line != self && intersect(p1, p2, line.p1, line.p2)) ++count;
  }
  return count >= 2;
}

QList<QPointF> PolygonSplitter::collectTouchPoints(const QList<CutLine>& lines, const QPointF& p1,
                                                   const QPointF& p2, const Polygon& polygon, const CutLine* self) {
  QList<QPointF> points = polygonLineIntersections(polygon, p1, p2);
  for (const CutLine& line : lines) {
    if (&line == self) continue;
    if (const auto hit = intersect(p1, p2, line.p1, line.p2)) points.append(*hit);
  }
  return points;
}

QList<PolygonSplitter::Polygon> PolygonSplitter::splitByLines(const Polygon& polygon, const QList<CutLine>& lines) {
  // Each piece carries its box: a line that passes clear of it leaves it as it is, unexamined.
  struct Piece {
    Polygon outline;
    std::optional<QRectF> box;
  };
  std::vector<Piece> pieces = {{polygon, geometry::finiteBounds(polygon)}};
  std::vector<Piece> next;
  for (const CutLine& line : lines) {
    const double minX = std::min(line.p1.x(), line.p2.x());
    const double maxX = std::max(line.p1.x(), line.p2.x());
    const double minY = std::min(line.p1.y(), line.p2.y());
    const double maxY = std::max(line.p1.y(), line.p2.y());
    next.clear();
    next.reserve(pieces.size() + 1);
    for (Piece& piece : pieces) {
      if (piece.box && (maxX < piece.box->left() || minX > piece.box->right() || maxY < piece.box->top() ||
                        minY > piece.box->bottom())) {
        next.push_back(std::move(piece));
        continue;
      }
      QList<Polygon> parts = splitPolygon(piece.outline, line.p1, line.p2);
      if (parts.size() == 1) {
        next.push_back(std::move(piece));
        continue;
      }
      for (Polygon& part : parts) {
        std::optional<QRectF> box = geometry::finiteBounds(part);
        next.push_back({std::move(part), box});
      }
    }
    std::swap(pieces, next);
  }
  QList<Polygon> outlines;
  outlines.reserve(static_cast<qsizetype>(pieces.size()));
  for (Piece& piece : pieces) outlines.append(std::move(piece.outline));
  return outlines;
}

QList<PolygonSplitter::Polygon> PolygonSplitter::measurablePieces(const QList<Polygon>& pieces) {
  QList<Polygon> kept;
  for (const Polygon& piece : pieces)
    if (piece.size() >= 3 && polygonArea(piece) > 0) kept.append(piece);
  return kept;
}

}  // namespace zemlora
