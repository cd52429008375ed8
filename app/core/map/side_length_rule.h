#pragma once

#include <optional>

#include <QPointF>
#include <QString>

namespace zemlora::SideLengthRule {

// Which end of a side moves when its length is typed: "Towards <second letter>" keeps the first
// end, "Towards <first letter>" keeps the second, "Both Side" keeps the midpoint.
enum class Mode { MoveSecond, MoveFirst, Both };

enum class Refusal {
  NoScale,         // without a scale a side has no length in feet
  NotANumber,      // the text is not a finite number
  NotPositive,     // zero would fold the side onto a point, a negative length flip it over
  CoincidentEnds,  // a side without length has no direction to grow along
  NoSuchSide,      // the side is no longer on the plan
  TooLong,         // the new ends would not be finite canvas points
};

// The message the user is shown for a refusal.
QString message(Refusal refusal);

// A typed side length in feet: a finite number greater than 0.
std::optional<Refusal> checkFeet(const QString& text, double* feet);

struct Ends {
  QPointF p1;
  QPointF p2;
};

// The side p1–p2 made `feet` long on a plan of `scaleFactor` feet per canvas pixel, moving the
// ends as `mode` says; its direction is kept. Refused (nothing to move) when the scale, the length
// or the side cannot give finite new ends.
struct Outcome {
  std::optional<Refusal> refusal;
  Ends ends;
};
Outcome resize(const QPointF& p1, const QPointF& p2, Mode mode, double feet, std::optional<double> scaleFactor);

}  // namespace zemlora::SideLengthRule
