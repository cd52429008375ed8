#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QString>

namespace zemlora::PlotDetails {

// The letter of vertex k: "a" to "z", then "a" again.
QChar vertexLetter(int k);

// A length in feet as feet and whole inches: 10.5 → 10'6", 12.99 → 13'0".
QString feetAndInches(double feet);

// The measurement text of a plot: one line per side ("ab = 40'0\""), then the area. With a scale
// (feet per plot unit) sides are in feet and inches and the area in square feet; without one the
// plot's units are not feet, so the sides are plain numbers in plot units and no area is claimed.
// Empty for fewer than three vertices.
QString text(const QList<QPointF>& plot, std::optional<double> scaleFactor);

// Where the measurement text of plot `index` starts: stepped down and right per plot, kept on the page
// (its top-left corner within the same limits as a dragged text).
QPointF position(int index);

}  // namespace zemlora::PlotDetails
