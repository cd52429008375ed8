#pragma once

#include <QString>

namespace zemlora::AppText {

// The shared bilingual texts. Only true selects Hindi; labels with an index show index + 1.

QString aboutTitle(bool isHindi);
QString privacy(bool isHindi);
QString terms(bool isHindi);
QString about(bool isHindi);
QString share(bool isHindi);
QString website(bool isHindi);
QString subtitle(bool isHindi);
QString appTitle(bool isHindi);
QString totalArea(bool isHindi);
QString squareLabel(bool isHindi, int index);
QString calculationResults(bool isHindi);
QString calculateArea(bool isHindi);
QString generate(bool isHindi);
QString howManyTriangles(bool isHindi);
QString heron(bool isHindi);
QString triangleLabel(bool isHindi, int index);
QString rightTriangle(bool isHindi);
QString height(bool isHindi);
QString base(bool isHindi);
QString sideC(bool isHindi);
QString sideB(bool isHindi);
QString sideA(bool isHindi);
QString triangleSides(bool isHindi, int index);
QString noHistory(bool isHindi);
QString clearHistory(bool isHindi);
QString history(bool isHindi);
QString results(bool isHindi);
QString inputs(bool isHindi);
QString calculation(bool isHindi);
QString virtualAminSubtitle(bool isHindi);
QString virtualAminTitle(bool isHindi);
QString batwaraSubtitle(bool isHindi);
QString batwaraTitle(bool isHindi);
QString onlinePortals(bool isHindi);
QString rectangle(bool isHindi);
QString square(bool isHindi);
QString parallelPlot(bool isHindi);
QString mapTitle(bool isHindi);
QString avgBreadth(bool isHindi);
QString avgLength(bool isHindi);
QString enterParallelSides(bool isHindi);
QString parallelPlotTitle(bool isHindi);
QString howManyRectangles(bool isHindi);
QString rectangleTitle(bool isHindi);
QString rectangleResult(bool isHindi, int index);
QString rectangleLabel(bool isHindi, int index);
QString rightTriangleTitle(bool isHindi);
QString triangleBaseHeight(bool isHindi, int index);
QString howManySquares(bool isHindi);
QString squareTitle(bool isHindi);
QString side(bool isHindi);
QString squareSideLabel(bool isHindi, int index);
QString unitTitle(bool isHindi);

}  // namespace zemlora::AppText
