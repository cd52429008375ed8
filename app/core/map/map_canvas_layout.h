#pragma once

#include <functional>
#include <optional>

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "core/geometry/plane.h"
#include "core/location_units/measuring_unit_model.h"

// Where the map canvas puts what it draws over the plan: vertex letters, side-length labels, area
// label anchors, handles and the nudge step. Sizes are screen pixels; canvas distances are turned
// into screen pixels by the zoom (screen pixels per canvas pixel).
namespace zemlora::MapCanvasLayout {

using Plot = geometry::Polygon;

// Colours by role (ARGB).
inline constexpr unsigned kBrand = 0xFF0B7A5C;
inline constexpr unsigned kLetterRing = 0xFF1E88E5;

// Drawing sizes in screen pixels.
inline constexpr double kDotRadius = 4;
inline constexpr double kMidpointRadius = 5;
inline constexpr double kLineWidth = 2;
inline constexpr double kLetterOffset = 12;  // the letter's top-left: right of and above its vertex
inline constexpr double kLabelMargin = 20;   // a side shows its label only when longer than label + this

// Handles in screen pixels, placed so that the finger does not hide the vertex.
inline constexpr double kMoveHandleSize = 60;
inline constexpr double kDeleteBadgeSize = 25;
inline constexpr double kGrabBoxSize = 24;
QRectF moveHandleRect(const QPointF& screenVertex);
QRectF deleteBadgeRect(const QPointF& screenVertex);
QRectF grabBox(const QPointF& screenVertex);

// One vertex letter: every vertex of the plots and then of the working points; a corner at the
// exact place of an earlier one keeps that one's letter (a corner shared by two plots has one name).
struct Letter {
  QPointF point;
  QString text;
};
// `visible` (canvas pixels) leaves out letters that cannot show; an empty rect keeps them all.
// `only`, when given, keeps the letters of those plots (−1: the working points); the letters are
// still chosen over every plot, so a layer painted on its own names corners as the whole would.
QList<Letter> vertexLetters(const QList<Plot>& plots, const Plot& working, const QRectF& visible = {},
                            const std::function<bool(int plotIndex)>& only = {});

// One side-length label, centred on the side's midpoint and turned by `angle` (radians, upright).
struct SideLabel {
  QPointF midpoint;  // canvas pixels
  double angle = 0;
  QString text;
};
struct SideLabelInput {
  const QList<Plot>* plots = nullptr;
  const Plot* working = nullptr;
  bool workingClosed = false;
  std::optional<double> scaleFactor;  // feet per canvas pixel
  std::optional<MeasuringUnitModel> sideUnit;
  double zoom = 1;
  bool editMode = false;
  QRectF visible;  // canvas pixels; empty: every side
  std::function<bool(int plotIndex)> only;  // when given, the sides of those plots (−1: working)
};
// The labels that are drawn: none in edit mode; plots closed, the working points closed only when
// `workingClosed`; a side only when it is longer on the screen than its label's width + 20.
// `textWidth` gives a label's width in screen pixels.
QList<SideLabel> sideLabels(const SideLabelInput& input, const std::function<double(const QString&)>& textWidth);

// The text's angle for the side p→q: atan2, turned by half a turn where it would stand upside down.
double uprightAngle(const QPointF& p, const QPointF& q);

// Where a plot's area label hangs (canvas pixels): the vertex mean, or when that lies outside the
// plot the first of nine nearby candidates (screen offsets ÷ zoom) inside it, else the mean.
// Nullopt for fewer than three vertices or a mean that is not a number.
std::optional<QPointF> areaAnchor(const Plot& plot, double zoom);

// The arrow pad's step in canvas pixels: the field's number when finite and above 0, else 0.5.
double nudgeStep(const QString& text);
inline constexpr double kDefaultNudgeStep = 0.5;

enum class Direction { Up, Down, Left, Right };
QPointF unit(Direction direction);

}  // namespace zemlora::MapCanvasLayout
