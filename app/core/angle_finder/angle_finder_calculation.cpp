/*
 * Turns typed side and diagonal lengths into angles, an area and drawable corner points, or into
 * one message saying why not. Input passes through three gates in order: every text must parse,
 * every length must be above 0, and the solved figures must be finite with a positive area. The
 * first gate that fails ends the calculation, so the solver sees only positive numbers. The label
 * helpers serve both these messages and the result texts.
 */
#include "core/angle_finder/angle_finder_calculation.h"

#include <cmath>

#include "core/geometry/geometry_solver.h"
#include "core/numbers/number_text.h"

namespace zemlora {

QString AngleFinderCalculation::vertexLabel(int vertex) {
  static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // Corner 0 is A and 25 is Z; 26 gives letter 0 and number 1, so A1, and 53 gives B2. The index
  // must not be negative.
  QString label(letters.at(vertex % 26));
  if (vertex / 26 != 0) label += QString::number(vertex / 26);
  return label;
}

QString AngleFinderCalculation::sideLabel(int side, int sideCount) {
  // The remainder wraps the last side back to the first corner: with 4 sides, side 3 runs from
  // corner 3 to corner 0, "Side DA".
  return QStringLiteral("Side ") + vertexLabel(side) + vertexLabel((side + 1) % sideCount);
}

QString AngleFinderCalculation::diagonalLabel(int from, int to) {
  return vertexLabel(from) + QStringLiteral(" → ") + vertexLabel(to);
}

std::optional<double> AngleFinderCalculation::parseLength(const QString& text) {
  double value = 0;
  // Sign is not judged here: "-3" parses, and calculate refuses it later with a message that names
  // the side or diagonal.
  if (!NumberText::tryParse(text.trimmed(), &value)) return std::nullopt;
  return value;
}

AngleFinderCalculation::Outcome AngleFinderCalculation::calculate(const QStringList& sideTexts,
                                                                  const QList<DiagonalText>& diagonalTexts) {
  const int n = int(sideTexts.size());
  QList<double> sides;
  for (const QString& text : sideTexts) {
    const std::optional<double> length = parseLength(text);
    if (!length) return {std::nullopt, QString::fromUtf8(kBadSides)};
    sides.append(*length);
  }
  QList<DiagonalData> diagonals;
  for (const DiagonalText& row : diagonalTexts) {
    const std::optional<double> length = parseLength(row.length);
    if (!length) return {std::nullopt, QString::fromUtf8(kBadDiagonals)};
    diagonals.append(DiagonalData{row.from, row.to, *length});
  }
  // A length of 0 or less is no measurement; the solver would clamp it into a 0° or 180° corner.
  for (int k = 0; k < n; ++k)
    if (!(sides[k] > 0)) return {std::nullopt, sideLabel(k, n) + QStringLiteral(" must be greater than 0.")};
  // Diagonals are tested after the sides, so when both hold a bad length the message names the
  // side.
  for (const DiagonalData& d : diagonals)
    if (!(d.length > 0))
      return {std::nullopt, QStringLiteral("Diagonal ") + diagonalLabel(d.from, d.to) +
                                QStringLiteral(" must be greater than 0.")};

  Result result;
  // One try covers the solving and the drawing, so a standard exception from any step gives the
  // same message and no half-filled result gets out.
  try {
    result.angles = GeometrySolver::solvePolygonAngles(diagonals, sides);
    result.area = GeometrySolver::calculateArea(diagonals, sides);
    // Side k ends at corner k + 1, so the angles are shifted by one to put the turn at the end of
    // side k at index k: A, B, C, D becomes B, C, D, A. Unshifted, each turn would use the angle
    // of the corner before it.
    QList<double> rotated = result.angles.mid(1);
    rotated.append(result.angles.first());
    result.points = GeometrySolver::buildPolygonFromBearings(GeometrySolver::interiorAnglesToBearings(rotated), sides);
  } catch (const std::exception&) {
    return {std::nullopt, QString::fromUtf8(kUnsolvable)};
  }
  // Three lengths that cannot close a triangle give NaN from Heron's formula (and exactly flat
  // ones 0): no plot to show or to divide.
  if (!std::isfinite(result.area) || !(result.area > 0)) return {std::nullopt, QString::fromUtf8(kNotAPlot)};
  // A valid area does not prove the points, which are computed separately from bearings; a NaN or
  // infinite coordinate could not be drawn.
  for (const QPointF& p : result.points)
    if (!std::isfinite(p.x()) || !std::isfinite(p.y())) return {std::nullopt, QString::fromUtf8(kUnsolvable)};
  return {std::move(result), {}};
}

QString AngleFinderCalculation::areaLine(double area) {
  return QStringLiteral("Total Area: ") + NumberText::fixed(area, 2) + QStringLiteral(" sq ft");
}

QString AngleFinderCalculation::angleChip(int vertex, double angle) {
  return QStringLiteral("∠") + vertexLabel(vertex) + QStringLiteral(" = ") + NumberText::fixed(angle, 3) +
         QStringLiteral("°");
}

}  // namespace zemlora
