#pragma once

#include <algorithm>

#include <QPointF>

namespace zemlora::ReportTextLimits {

// A text's top-left corner stays on the 595 × 842 page, 50 short of its right and bottom edges.
constexpr double kMaxX = 545;
constexpr double kMaxY = 792;
constexpr double kMinFontSize = 6;
constexpr double kMaxFontSize = 100;

inline QPointF clampPosition(QPointF p) { return {std::clamp(p.x(), 0.0, kMaxX), std::clamp(p.y(), 0.0, kMaxY)}; }
inline double clampFontSize(double size) { return std::clamp(size, kMinFontSize, kMaxFontSize); }

}  // namespace zemlora::ReportTextLimits
