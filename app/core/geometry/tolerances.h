#pragma once

// Every tolerance of the plane geometry, named once. Distances are in the caller's unit (feet in
// the world); they are absolute, not scaled to a plot's size, unless the name says "relative".
namespace zemlora::geometry {

// Two boundary hits of a cut closer than this (feet) count as one touch.
inline constexpr double kTouchMergeDistance = 1.0;

// Two segments whose directions' cross product is smaller than this are parallel: they never meet.
inline constexpr double kParallelCross = 1e-6;

// A hit that lands within this fraction of an edge's length from one of its corners is that
// corner, so a cut through a corner leaves no needle-thin sliver beside it.
inline constexpr double kCornerSnapRelative = 1e-9;

// A stretch of a cut counts as running through a plot's inside only when its middle lies farther
// than this fraction of the plot's size from the boundary (a cut along an edge splits nothing).
inline constexpr double kInsideMarginRelative = 1e-9;

// A split is kept only when its pieces add up to the piece that was cut within this fraction of
// its area; otherwise the piece stays whole.
inline constexpr double kSplitAreaCheckRelative = 1e-10;

}  // namespace zemlora::geometry
