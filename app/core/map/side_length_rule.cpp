/*
 * Checks a typed side length and computes where the ends of the side go. checkFeet() judges the
 * text, while resize() tests its numbers again and so does not depend on that call; message()
 * words the refusals of both.
 */
#include "core/map/side_length_rule.h"

#include <cmath>

#include "core/geometry/plane.h"
#include "core/numbers/number_text.h"

namespace zemlora::SideLengthRule {

QString message(Refusal refusal) {
  switch (refusal) {
    case Refusal::NoScale:
      return QStringLiteral("Set the scale first: side lengths in feet need a scale");
    case Refusal::NotANumber:
      return QStringLiteral("Enter the distance as a number");
    case Refusal::NotPositive:
      return QStringLiteral("The distance must be greater than 0");
    case Refusal::CoincidentEnds:
      return QStringLiteral("Both ends of this side are at the same place, so it cannot be lengthened");
    case Refusal::NoSuchSide:
      return QStringLiteral("This side is no longer on the plan");
    case Refusal::TooLong:
      return QStringLiteral("The distance is too large for this plan");
  }
  return {};
}

std::optional<Refusal> checkFeet(const QString& text, double* feet) {
  double value = 0;
  if (!NumberText::tryParse(text, &value)) return Refusal::NotANumber;
  if (!(value > 0)) return Refusal::NotPositive;
  // `feet` is written only on success, and may be null when just the verdict is wanted.
  if (feet) *feet = value;
  return std::nullopt;
}

Outcome resize(const QPointF& p1, const QPointF& p2, Mode mode, double feet, std::optional<double> scaleFactor) {
  // Starts with the old ends, so every refusal hands back the side unmoved.
  Outcome out{std::nullopt, {p1, p2}};
  if (!scaleFactor || !std::isfinite(*scaleFactor) || !(*scaleFactor > 0)) {
    out.refusal = Refusal::NoScale;
    return out;
  }
  if (!std::isfinite(feet)) {
    out.refusal = Refusal::NotANumber;
    return out;
  }
  if (!(feet > 0)) {
    out.refusal = Refusal::NotPositive;
    return out;
  }
  if (!geometry::isFinite(p1) || !geometry::isFinite(p2)) {
    out.refusal = Refusal::NoSuchSide;
    return out;
  }
  const double d = geometry::distance(p1, p2);
  // Must come before the division below, which needs a length above zero.
  if (!(d > 0)) {
    out.refusal = Refusal::CoincidentEnds;
    return out;
  }
  const QPointF u = (p2 - p1) / d;
  // Feet become pixels: 50 feet at 0.25 feet per pixel is 200. For a side from (0,0) to (100,0),
  // MoveSecond gives (0,0) to (200,0), and Both gives (-50,0) to (150,0).
  const double length = feet / *scaleFactor;
  Ends ends;
  switch (mode) {
    case Mode::MoveSecond:
      ends = {p1, p1 + u * length};
      break;
    case Mode::MoveFirst:
      ends = {p2 - u * length, p2};
      break;
    case Mode::Both: {
      const QPointF m = (p1 + p2) / 2;
      ends = {m - u * (length / 2), m + u * (length / 2)};
      break;
    }
  }
  // A very small scale can push the length or an end past the range of a double, so the ends are
  // accepted only after this test.
  if (!std::isfinite(length) || !geometry::isFinite(ends.p1) || !geometry::isFinite(ends.p2)) {
    out.refusal = Refusal::TooLong;
    return out;
  }
  out.ends = ends;
  return out;
}

}  // namespace zemlora::SideLengthRule
