/*
 * Solves a plot by cutting it into a fan of triangles that share one root corner. The angle and
 * area methods walk the same fan: they pick the root from the diagonals, look up the three lengths
 * of each triangle, and add that triangle's share to a running sum. Two further steps turn angles
 * into bearings, and bearings with sides into corner points. No state is kept, so the caller
 * passes the result of one step to the next.
 */
#include "core/geometry/geometry_solver.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace zemlora {

namespace {

constexpr double kPi = 3.141592653589793;

// Angle in degrees for a law-of-cosines value; out-of-range values (no triangle) clamp to 0° or
// 180°, and NaN (two zero lengths) counts as 0°.
double angleFromCosine(double cosine) {
  if (std::isnan(cosine)) cosine = 1;
  cosine = std::clamp(cosine, -1.0, 1.0);
  return std::acos(cosine) * 180 / kPi;
}

}  // namespace

int GeometrySolver::detectRootVertex(int n, const QList<DiagonalData>& diagonals) {
  // Clamping n at 0 keeps a negative count from becoming a huge unsigned size.
  std::vector<int> counts(static_cast<std::size_t>(std::max(n, 0)), 0);
  const auto bump = [&](int vertex) {
    // Corner numbers outside the plot are skipped rather than written past the end of counts.
    if (vertex >= 0 && vertex < n) ++counts[static_cast<std::size_t>(vertex)];
  };
  for (const DiagonalData& d : diagonals) {
    bump(d.from);
    bump(d.to);
  }
  int root = 0;
  for (int v = 1; v < n; ++v)
    if (counts[static_cast<std::size_t>(v)] > counts[static_cast<std::size_t>(root)]) root = v;
  return root;
}

double GeometrySolver::diagonalLength(int a, int b, const QList<double>& sides, const QList<DiagonalData>& diagonals) {
  const auto n = static_cast<int>(sides.size());
  // The modulo covers the closing side: with 5 sides, corners 4 and 0 are neighbours and their
  // distance is sides[4].
  if (b == (a + 1) % n) return sides[a];
  if (a == (b + 1) % n) return sides[b];
  for (const DiagonalData& d : diagonals)
    if ((d.from == a && d.to == b) || (d.from == b && d.to == a)) return d.length;
  throw Error("Missing diagonal between " + std::to_string(a) + " and " + std::to_string(b));
}

QList<double> GeometrySolver::solvePolygonAngles(const QList<DiagonalData>& diagonals, const QList<double>& sides) {
  const auto n = static_cast<int>(sides.size());
  if (n < 3) throw Error("Polygon must have at least 3 sides");
  if (diagonals.size() != n - 3) throw Error("Invalid diagonal count");

  const int r = detectRootVertex(n, diagonals);
  QList<double> angles(n, 0.0);
  // With n = 5 and root 0 the walk takes triangles (0,1,2), (0,2,3) and (0,3,4), then stops
  // because d is back at the root.
  for (int i = (r + 1) % n, d = (i + 1) % n; d != r; i = d, d = (i + 1) % n) {
    const double e = diagonalLength(r, i, sides, diagonals);
    const double f = diagonalLength(i, d, sides, diagonals);
    const double g = diagonalLength(r, d, sides, diagonals);
    // Each angle lies opposite the length that is subtracted. For e = 3, f = 4, g = 5 the root
    // gets acos(0.6), about 53.13°, corner i gets 90° and corner d about 36.87°. Corners shared by
    // several triangles collect a part from each, hence the +=.
    angles[r] += angleFromCosine((e * e + g * g - f * f) / (2 * e * g));
    angles[i] += angleFromCosine((e * e + f * f - g * g) / (2 * e * f));
    angles[d] += angleFromCosine((f * f + g * g - e * e) / (2 * f * g));
  }
  return angles;
}

double GeometrySolver::calculateArea(const QList<DiagonalData>& diagonals, const QList<double>& sides) {
  const auto n = static_cast<int>(sides.size());
  if (n < 3) return 0;
  const int r = detectRootVertex(n, diagonals);
  double area = 0;
  for (int i = (r + 1) % n, d = (i + 1) % n; d != r; i = d, d = (i + 1) % n) {
    const double g = diagonalLength(r, i, sides, diagonals);
    const double h = diagonalLength(i, d, sides, diagonals);
    const double l = diagonalLength(r, d, sides, diagonals);
    const double s = (g + h + l) / 2;
    // Heron's formula: lengths 3, 4 and 5 give s = 6 and sqrt(3 * 6 * 2 * 1) = 6.
    area += std::sqrt((s - g) * s * (s - h) * (s - l));
  }
  return area;
}

QList<double> GeometrySolver::interiorAnglesToBearings(const QList<double>& angles) {
  QList<double> bearings;
  if (angles.isEmpty()) return bearings;
  bearings.reserve(angles.size());
  bearings.append(0.0);
  // The last angle is not used, since it would only turn the last side back onto the first.
  for (qsizetype k = 0; k + 1 < angles.size(); ++k) {
    double next = std::fmod(bearings.last() + (180 - angles[k]), 360.0);
    // fmod keeps the sign of its input, so a reflex corner of 270° after bearing 0 gives -90,
    // which becomes 270.
    if (next < 0) next += 360;
    // A tiny negative value plus 360 can round to exactly 360, which must read as 0.
    if (next >= 360) next -= 360;
    bearings.append(next);
  }
  return bearings;
}

QList<QPointF> GeometrySolver::buildPolygonFromBearings(const QList<double>& bearings, const QList<double>& sides) {
  QList<QPointF> points;
  points.reserve(sides.size() + 1);
  double x = 0;
  double y = 0;
  points.append(QPointF(x, y));
  const qsizetype count = std::min(bearings.size(), sides.size());
  for (qsizetype k = 0; k < count; ++k) {
    const double theta = bearings[k] * kPi / 180;
    x += std::cos(theta) * sides[k];
    y += std::sin(theta) * sides[k];
    points.append(QPointF(x, y));
  }
  return points;
}

}  // namespace zemlora
