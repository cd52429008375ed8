#pragma once

#include <stdexcept>

#include <QList>
#include <QPointF>

namespace zemlora {

// One measured diagonal between two corners (indices from 0); its direction does not matter.
struct DiagonalData {
  int from = 0;
  int to = 0;
  double length = 0;
};

// Turns a walked plot (n side lengths in order, side k from corner k to corner k+1, and n − 3
// diagonals fanning out from one corner) into interior angles, area and corner coordinates.
// Failures are thrown as GeometrySolver::Error carrying the message.
class GeometrySolver {
public:
  GeometrySolver() = delete;

  class Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };

  // n interior angles in degrees, entry k at corner k. Throws for fewer than 3 sides, a diagonal
  // count other than n − 3, or a fan that needs a diagonal that was not measured.
  static QList<double> solvePolygonAngles(const QList<DiagonalData>& diagonals, const QList<double>& sides);

  // Sum of the fan triangles' Heron areas (square feet); only for input solvePolygonAngles accepts.
  // Lengths that cannot form a triangle give NaN.
  static double calculateArea(const QList<DiagonalData>& diagonals, const QList<double>& sides);

  // Bearings (degrees counter-clockwise from +x, in [0, 360)) turning by 180 − angle at each step.
  static QList<double> interiorAnglesToBearings(const QList<double>& angles);

  // n + 1 points: corner 0 at the origin, then one point per side walked; the last point is where
  // the walk ends, which is the origin only as far as the measurements agree.
  static QList<QPointF> buildPolygonFromBearings(const QList<double>& bearings, const QList<double>& sides);

  // The fan's root: the corner carrying the most diagonal ends, the lowest index on a tie, 0 with none.
  static int detectRootVertex(int n, const QList<DiagonalData>& diagonals);

  // The measured distance between corners a and b: the side when they are neighbours, else the
  // first matching diagonal; throws "Missing diagonal between a and b" when there is none.
  static double diagonalLength(int a, int b, const QList<double>& sides, const QList<DiagonalData>& diagonals);
};

}  // namespace zemlora
