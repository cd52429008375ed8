#pragma once

#include <optional>

#include <QPointF>
#include <QString>

namespace zemlora::ScaleRule {

// The text the scale dialog opens with: the last applied distance as the shortest decimal that
// reads back the same, a whole number keeping one decimal (50 → "50.0"); empty without one.
QString initialText(std::optional<double> distance);

// What "Apply" accepts: a finite number greater than 0; nullopt keeps the dialog open.
std::optional<double> parseDistance(const QString& text);

// Why the two scale points cannot carry a scale: nullopt when they can. Points at the same place
// would make every length infinite.
std::optional<QString> pointsRefusal(const std::optional<QPointF>& a, const std::optional<QPointF>& b);

// Feet per canvas pixel for A–B being `distance` units of `feetPerUnit` feet: nullopt unless the
// points are apart and everything is finite and positive.
std::optional<double> scaleFactor(const QPointF& a, const QPointF& b, double distance, double feetPerUnit = 1.0);

}  // namespace zemlora::ScaleRule
