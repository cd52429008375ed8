/*
 * Feeds random plots and cuts to the splitter and checks rules that hold whatever the shapes are,
 * instead of fixed answers. One seeded engine supplies plots, cuts and sample points, so a run of
 * the same build repeats as long as the order of draws is kept. The shared checker stops at its
 * first fatal failure but returns only from itself, so its callers must test for that and leave.
 * The last test instead compares convex splits, bit for bit, with a simpler method that sorts
 * corners by angle.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <cstdlib>
#include <random>

#include <gtest/gtest.h>

#include "core/geometry/plane.h"
#include "core/partition/polygon_splitter.h"

using zemlora::CutLine;
using zemlora::PolygonSplitter;
using Polygon = PolygonSplitter::Polygon;
namespace geometry = zemlora::geometry;

namespace {

// A fraction of the plot's area, while the next one is a fraction of the longer side of its box:
// for a 3000 ft plot, places may differ by 0.000003 ft.
constexpr double kAreaRelative = 1e-9;
constexpr double kPlaceRelative = 1e-9;

class Shapes {
public:
  explicit Shapes(std::uint64_t seed) : _random(seed) {}

  double uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(_random); }
  // Both ends can be drawn here, whereas uniform() leaves out its high end.
  int count(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

  // Corners at increasing angles about a centre, no gap of half a turn: always simple; convex
  // when every radius is the same, otherwise usually not.
  Polygon star(bool convex) {
    const int n = count(3, 40);
    const double step = 2 * std::numbers::pi / n;
    std::vector<double> angles;
    // The jitter stays under 0.45 of a step, so the angles keep their order and no gap reaches
    // 1.45 steps. Even for a triangle that is below 174 degrees, short of the half turn that would
    // put the centre outside.
    for (int i = 0; i < n; ++i) angles.push_back((i + uniform(0, 0.45)) * step);
    const double size = uniform(10, 3000);
    const QPointF centre(uniform(-5000, 5000), uniform(-5000, 5000));
    Polygon polygon;
    for (double a : angles) {
      const double r = convex ? size : size * uniform(0.1, 1);
      polygon.append(centre + QPointF(std::cos(a), std::sin(a)) * r);
    }
    return polygon;
  }

  // A comb of upright teeth on a bar: many crossings for a level cut, corners on whole feet.
  Polygon comb() {
    const int teeth = count(1, 12);
    Polygon top;
    double x = 0;
    for (int i = 0; i < teeth; ++i) {
      const double width = count(2, 30);
      // A height of 10 lies flush with the notches, so the same point can come twice in a row: a
      // first tooth 5 wide gives (5, 10) as its right corner and again as the start of the notch.
      const double height = count(10, 200);
      top.append({x, height});
      top.append({x + width, height});
      x += width;
      if (i + 1 < teeth) {
        top.append({x, 10});
        x += count(2, 30);
        top.append({x, 10});
      }
    }
    // The bar's underside runs left to right and the top is then added backwards, which closes the
    // outline without crossing it.
    Polygon polygon = {{0, 0}, {x, 0}};
    for (qsizetype i = top.size() - 1; i >= 0; --i) polygon.append(top[i]);
    return polygon;
  }

  // A segment over the polygon's box; some run exactly through corners or along their levels.
  std::pair<QPointF, QPointF> cut(const Polygon& polygon) {
    const QRectF box = *geometry::finiteBounds(polygon);
    const auto anywhere = [&] {
      return QPointF(uniform(box.left() - 0.2 * box.width(), box.right() + 0.2 * box.width()),
                     uniform(box.top() - 0.2 * box.height(), box.bottom() + 0.2 * box.height()));
    };
    const QPointF& corner = polygon[count(0, static_cast<int>(polygon.size()) - 1)];
    // Three of the five values give special cuts; 3 and 4 both fall to the default, so about two
    // cuts in five are fully random.
    switch (count(0, 4)) {
      case 0: {  // through a corner
        const QPointF p1 = anywhere();
        // The second end mirrors the first through the corner, making the corner the midpoint:
        // corner (10, 0) and p1 (4, 2) give (16, -2).
        return {p1, corner + (corner - p1)};
      }
      case 1: {  // through two corners
        const QPointF& other = polygon[count(0, static_cast<int>(polygon.size()) - 1)];
        // Each end goes a quarter of the distance past its corner: (0, 0) and (100, 0) give a cut
        // from -25 to 125. Drawing the same corner twice gives a cut of zero length, which must
        // leave a valid result too.
        return {corner + (corner - other) * 0.25, other + (other - corner) * 0.25};
      }
      case 2:  // level with a corner, exactly
        // Both ends reuse the corner's own y, so no rounding can lift the cut off that level.
        return {QPointF(box.left() - 5, corner.y()), QPointF(box.right() + 5, corner.y())};
      default:
        return {anywhere(), anywhere()};
    }
  }

private:
  std::mt19937_64 _random;
};

int orientation(const QPointF& a, const QPointF& b, const QPointF& c, double eps) {
  const double v = geometry::cross(b - a, c - a);
  // The cross product is twice a triangle's area, so eps is an area, not a distance.
  if (std::fabs(v) <= eps) return 0;
  return v > 0 ? 1 : -1;
}

// Edges p–q and a–b cross each other away from their ends.
bool crossProperly(const QPointF& p, const QPointF& q, const QPointF& a, const QPointF& b, double eps) {
  const int o1 = orientation(p, q, a, eps);
  const int o2 = orientation(p, q, b, eps);
  const int o3 = orientation(a, b, p, eps);
  const int o4 = orientation(a, b, q, eps);
  // An end lying on the other edge's line gives 0 and makes a product 0, so touching or
  // overlapping edges do not count as crossing.
  return o1 * o2 < 0 && o3 * o4 < 0;
}

double distanceToOutline(const QPointF& p, const Polygon& polygon) {
  double best = std::numeric_limits<double>::infinity();
  for (qsizetype i = 0; i < polygon.size(); ++i)
    best = std::min(best, geometry::distanceToSegment(p, polygon[i], polygon[(i + 1) % polygon.size()]));
  return best;
}

// What every split must give: pieces that add up, do not cross themselves, lie inside the plot
// and cover each inner point once.
void checkPieces(const Polygon& plot, const QList<Polygon>& pieces, Shapes& shapes, const std::string& what) {
  SCOPED_TRACE(what);
  const QRectF box = *geometry::finiteBounds(plot);
  const double size = std::max(box.width(), box.height());
  const double place = kPlaceRelative * size;
  const double plotArea = PolygonSplitter::polygonArea(plot);
  double sum = 0;
  for (const Polygon& piece : pieces) sum += PolygonSplitter::polygonArea(piece);
  ASSERT_LE(std::fabs(sum - plotArea), kAreaRelative * plotArea) << "pieces " << pieces.size();

  for (const Polygon& piece : pieces) {
    const qsizetype n = piece.size();
    ASSERT_GE(n, 3);
    ASSERT_GT(PolygonSplitter::polygonArea(piece), 0);
    // Length times length, to match the cross products: a 1000 ft plot has place 0.000001 and eps
    // 0.001.
    const double eps = place * size;
    for (qsizetype i = 0; i < n; ++i) {
      const QPointF& a = piece[i];
      const QPointF& b = piece[(i + 1) % n];
      for (qsizetype j = i + 2; j < n; ++j) {
        // The first and last edges share corner 0, just as neighbours share theirs, which is why j
        // starts at i + 2. A triangle has no pair left to compare.
        if (i == 0 && j == n - 1) continue;
        ASSERT_FALSE(crossProperly(a, b, piece[j], piece[(j + 1) % n], eps)) << "self-crossing piece";
        ASSERT_FALSE(geometry::samePoint(a, piece[j])) << "a piece passes a corner twice";
      }
      for (qsizetype k = 0; k < plot.size(); ++k)
        ASSERT_FALSE(crossProperly(a, b, plot[k], plot[(k + 1) % plot.size()], eps)) << "a piece leaves the plot";
      // The midpoint catches an edge that bridges a notch between two corners of the plot: its
      // ends lie on the outline and it need not cross any edge properly.
      const QPointF mid = (a + b) / 2;
      for (const QPointF& p : {a, mid})
        ASSERT_TRUE(geometry::isPointInsidePolygon(p, plot) || distanceToOutline(p, plot) <= place)
            << "outside at " << p.x() << "," << p.y();
    }
  }

  // Every corner of the plot is still a corner of some piece, to the bit.
  for (const QPointF& corner : plot) {
    const bool kept = std::any_of(pieces.begin(), pieces.end(), [&](const Polygon& piece) {
      return std::any_of(piece.begin(), piece.end(), [&](const QPointF& p) { return geometry::samePoint(p, corner); });
    });
    ASSERT_TRUE(kept) << "corner moved: " << corner.x() << "," << corner.y();
  }

  // Inner points lie in exactly one piece.
  for (int k = 0; k < 20; ++k) {
    const QPointF p(shapes.uniform(box.left(), box.right()), shapes.uniform(box.top(), box.bottom()));
    // Points are drawn from the bounding box, so those falling outside the plot are skipped and
    // fewer than 20 may be tested.
    if (!geometry::isPointInsidePolygon(p, plot)) continue;
    int owners = 0;
    for (const Polygon& piece : pieces) owners += geometry::isPointInsidePolygon(p, piece) ? 1 : 0;
    ASSERT_EQ(owners, 1) << "at " << p.x() << "," << p.y();
  }
}

Polygon randomPlot(Shapes& shapes, int round) {
  switch (round % 3) {
    case 0: return shapes.star(true);
    case 1: return shapes.star(false);
    default: return shapes.comb();
  }
}

TEST(PolygonSplitterProperty, OneCutOfRandomPlots) {
  Shapes shapes(20261218);
  int split = 0;
  for (int round = 0; round < 3000; ++round) {
    const Polygon plot = randomPlot(shapes, round);
    for (int c = 0; c < 3; ++c) {
      const auto [p1, p2] = shapes.cut(plot);
      const QList<Polygon> pieces = PolygonSplitter::splitPolygon(plot, p1, p2);
      if (pieces.size() > 1) ++split;
      // Runs for an undivided plot as well, since a cut that misses must still hand back a valid
      // whole.
      checkPieces(plot, pieces, shapes, "round " + std::to_string(round) + " cut " + std::to_string(c));
      if (HasFatalFailure()) {
        if (std::getenv("DUMP")) {
          // Seventeen significant digits are enough to read back exactly the same double, so a
          // failing case can be replayed.
          for (auto p : plot) std::printf("(%.17g,%.17g) ", p.x(), p.y());
          std::printf("\ncut (%.17g,%.17g) (%.17g,%.17g)\n", p1.x(), p1.y(), p2.x(), p2.y());
          for (auto& piece : pieces) {
            for (auto p : piece) std::printf("(%.17g,%.17g) ", p.x(), p.y());
            std::printf("\n");
          }
        }
        return;
      }
    }
  }
  // Returning each plot untouched would pass every check above, so more than a third of the 9000
  // cuts must really divide.
  EXPECT_GT(split, 3000);  // most cuts do divide something
}

TEST(PolygonSplitterProperty, ManyCutsInTurn) {
  Shapes shapes(7);
  for (int round = 0; round < 600; ++round) {
    const Polygon plot = randomPlot(shapes, round);
    QList<CutLine> lines;
    const int count = shapes.count(2, 8);
    for (int i = 0; i < count; ++i) {
      const auto [p1, p2] = shapes.cut(plot);
      lines.append(CutLine{p1, p2});
    }
    // Pieces without measurable area are dropped first, yet what remains must still add up to the
    // plot within the tolerance.
    checkPieces(plot, PolygonSplitter::measurablePieces(PolygonSplitter::splitByLines(plot, lines)), shapes,
                "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

// The angle-sort split for a convex plot and a cut with two clear boundary hits.
QList<Polygon> angleSortSplit(const Polygon& polygon, const QPointF& p1, const QPointF& p2) {
  Polygon a;
  Polygon b;
  const qsizetype n = polygon.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QPointF& cur = polygon[i];
    // Positive means left of the cut seen from p1 to p2. That side fills the first polygon, the
    // order in which splitPolygon returns its two pieces; each hit goes to both.
    const double h = geometry::cross(p2 - p1, cur - p1);
    (h > 0 ? a : b).append(cur);
    if (const auto hit = PolygonSplitter::intersect(cur, polygon[(i + 1) % n], p1, p2)) {
      a.append(*hit);
      b.append(*hit);
    }
  }
  // Corners were appended in walking order with hits mixed in; sorting by angle restores an
  // outline only because both halves of a convex plot are convex.
  PolygonSplitter::sortClockwise(a);
  PolygonSplitter::sortClockwise(b);
  return {a, b};
}

TEST(PolygonSplitterProperty, ConvexPlotsSplitAsTheAngleSortDoes) {
  Shapes shapes(99);
  int compared = 0;
  for (int round = 0; round < 3000; ++round) {
    const Polygon plot = shapes.star(true);
    const QRectF box = *geometry::finiteBounds(plot);
    // The ends lie 10 ft beyond the lowest and highest y, so the cut spans the full height of the
    // plot.
    const QPointF p1(shapes.uniform(box.left(), box.right()), box.top() - 10);
    const QPointF p2(shapes.uniform(box.left(), box.right()), box.bottom() + 10);
    const QList<QPointF> hits = PolygonSplitter::polygonLineIntersections(plot, p1, p2);
    // Only where the two agree by design: every corner clear of the cut and of the hits.
    bool clear = hits.size() == 2;
    for (const QPointF& corner : plot) {
      // This bound is on distance times cut length, so the separate test below it is what keeps
      // corners more than a foot from the cut.
      clear = clear && std::fabs(geometry::cross(p2 - p1, corner - p1)) > 1 &&
              geometry::distanceToSegment(corner, p1, p2) > 1;
      for (const QPointF& hit : hits) clear = clear && geometry::distance(corner, hit) >= 1;
    }
    if (!clear) continue;
    ++compared;
    const QList<Polygon> expected = angleSortSplit(plot, p1, p2);
    const QList<Polygon> got = PolygonSplitter::splitPolygon(plot, p1, p2);
    ASSERT_EQ(got.size(), 2);
    for (int k = 0; k < 2; ++k) {
      ASSERT_EQ(got[k].size(), expected[k].size()) << round;
      for (qsizetype i = 0; i < got[k].size(); ++i) {
        // Exact equality by index also requires both methods to start each piece at the same
        // corner and go round the same way.
        EXPECT_EQ(got[k][i].x(), expected[k][i].x()) << round;
        EXPECT_EQ(got[k][i].y(), expected[k][i].y()) << round;
      }
    }
  }
  // Keeps the filter honest: if nearly every round were skipped, the comparison would pass without
  // proving anything.
  EXPECT_GT(compared, 1000);
}

}  // namespace
