#pragma once

#include <QString>

namespace zemlora::NumberText {

// `value` with exactly `decimals` digits after the point, rounded half away from zero on the exact
// binary value (so 0.125 → "0.13" but 1.005, stored as 1.00499…, → "1.00"). Never "-0.00": a
// result that rounds to zero loses its sign. NaN and infinities read "NaN", "Infinity", "-Infinity".
QString fixed(double value, int decimals);

// The shortest text that reads back as the same double: "5.0", "0.1", "1e-7", "1.5e+21", "NaN".
// Whole values below 1e21 keep ".0"; exponents below -6 or from 21 up use the "e" form.
QString shortest(double value);

// Lenient number reading: surrounding white space is ignored; a text that is not a whole decimal
// number (the empty text, "abc", "1,5") or that is not finite ("NaN", "Infinity", "1e400") counts as 0.
double parseOrZero(const QString& text);

// Strict reading for callers that need to know: false for anything parseOrZero would count as 0
// for lack of a number.
bool tryParse(const QString& text, double* out);

}  // namespace zemlora::NumberText
