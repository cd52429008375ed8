#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

namespace zemlora {

// The angle finder's rules: corner labels, what its fields must hold, and the road from the typed
// lengths through the solver to the result card's texts.
class AngleFinderCalculation {
public:
  AngleFinderCalculation() = delete;

  static constexpr const char* kBadSides = "Please enter all side lengths correctly (numeric values).";
  static constexpr const char* kBadDiagonals = "Please enter all diagonal lengths correctly (numeric values).";
  static constexpr const char* kUnsolvable = "Unable to calculate geometry. Please check all inputs.";
  static constexpr const char* kNotAPlot =
      "These lengths cannot form a plot: in one of the triangles a length is longer than the other two "
      "together. Please check the sides and diagonals.";

  // One diagonal row as typed: two corners (indices from 0) and the length field's text.
  struct DiagonalText {
    int from = 0;
    int to = 2;
    QString length;
  };

  struct Result {
    QList<double> angles;   // interior angle at each corner, degrees, corner A first
    double area = 0;        // square feet
    QList<QPointF> points;  // n + 1 corners, feet, y up, A at the origin
  };

  // What "Generate Geometry" ends in: a result, or the one message to show instead.
  struct Outcome {
    std::optional<Result> result;
    QString message;
  };

  // A, B, … Z, then A1 … Z1, A2 …
  static QString vertexLabel(int vertex);
  // "Side AB" … and for the closing side "Side DA".
  static QString sideLabel(int side, int sideCount);
  // "A → C"
  static QString diagonalLabel(int from, int to);

  // A field's length: a finite decimal number (sign, fraction and exponent allowed), else none.
  static std::optional<double> parseLength(const QString& text);

  // Reads every field, refuses lengths that are not numbers or not above 0, solves, and refuses a
  // result that is not a plot (an area that is not a positive number).
  static Outcome calculate(const QStringList& sides, const QList<DiagonalText>& diagonals);

  // "Total Area: 100.00 sq ft"
  static QString areaLine(double area);
  // "∠A = 90.000°"
  static QString angleChip(int vertex, double angle);
};

}  // namespace zemlora
