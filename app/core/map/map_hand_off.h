#pragma once

#include <optional>
#include <variant>

#include <QList>
#include <QString>

#include "core/geometry/plane.h"

namespace zemlora::MapHandOff {

// Why a plot cannot go to the partition editor; `message` is the snack bar's text.
enum class Refusal { NoPlotSelected, InvalidPlot };
QString message(Refusal refusal);

// The selected plot for the partition editor: in feet with y up, each canvas point (x, y) becoming
// (x·s, −y·s) with s the scale (1 without one), in the plot's order. A plot of fewer than three
// vertices, or one whose feet would not be finite, is refused.
std::variant<geometry::Polygon, Refusal> partitionPolygon(const QList<geometry::Polygon>& plots,
                                                          std::optional<int> selectedPlotIndex,
                                                          std::optional<double> scaleFactor);

// The plots picked for the report, in the order they were picked; an index that names no plot is
// skipped. Canvas pixels, y down.
QList<geometry::Polygon> reportPlots(const QList<geometry::Polygon>& plots, const QList<int>& pickedIndices);
// The report's title: the layer's name, "Report" without one.
QString reportTitle(const std::optional<QString>& projectName);

}  // namespace zemlora::MapHandOff
