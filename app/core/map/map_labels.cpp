/*
 * Builds the texts for vertices, sides and plot areas from canvas measures. The side and area
 * labels share one test for a usable scale, so both change over from unscaled to scaled at the
 * same moment.
 */
#include "core/map/map_labels.h"

#include <cmath>

#include "core/numbers/number_text.h"

namespace zemlora::MapLabels {

namespace {

bool usableScale(std::optional<double> scaleFactor) {
  return scaleFactor && std::isfinite(*scaleFactor) && *scaleFactor > 0;
}

}  // namespace

QString vertexLetter(int index) {
  if (index >= 0 && index < 26) return QString(QChar(u'A' + index));
  return QStringLiteral("P") + QString::number(index);
}

QString sideDialogDistance(double currentFeet) { return NumberText::fixed(currentFeet, 2); }

QString towards(int vertexIndex) { return QStringLiteral("Towards ") + vertexLetter(vertexIndex); }

QString sideLabel(double canvasLength, std::optional<double> scaleFactor,
                  const std::optional<MeasuringUnitModel>& sideUnit) {
  if (!usableScale(scaleFactor)) return NumberText::fixed(canvasLength, 2) + QStringLiteral(" px");
  double perUnit = 1;
  QString name = QStringLiteral("ft");
  if (sideUnit && std::isfinite(sideUnit->toFeet) && sideUnit->toFeet > 0) {
    perUnit = sideUnit->toFeet;
    name = sideUnit->name;
  }
  // Pixels times the scale give feet, and dividing by the unit's feet gives units: 100 px at 0.5
  // with toFeet 3 is "16.67".
  return NumberText::fixed(canvasLength * *scaleFactor / perUnit, 2) + QLatin1Char(' ') + name;
}

std::optional<AreaLabel> areaLabel(double canvasArea, std::optional<double> scaleFactor, const AreaUnitPtr& areaUnit,
                                   const std::function<double(double squareFeet)>& toUnit) {
  if (!usableScale(scaleFactor)) return std::nullopt;
  // The scale applies to lengths, so an area takes it twice: 400 square pixels at 0.5 are 100
  // square feet.
  const double squareFeet = canvasArea * *scaleFactor * *scaleFactor;
  if (areaUnit && toUnit) return AreaLabel{NumberText::fixed(toUnit(squareFeet), 2), areaUnit->name};
  return AreaLabel{NumberText::fixed(squareFeet, 2), QStringLiteral("sq ft")};
}

}  // namespace zemlora::MapLabels
