#pragma once

#include <optional>

#include <QString>

namespace zemlora::ExpressionEvaluator {

// The longest text evaluate() looks at; anything longer is refused rather than walked.
inline constexpr qsizetype kMaxLength = 4096;

// Evaluates the small arithmetic language the calculator keypad produces and nothing else:
// decimal numbers ("12", "1.5", ".5", "5.", with an optional exponent as in "1e-7"), "+", "-",
// "*", "/" with the usual precedence, leading signs, and "sqrt(" number ")". A number written
// directly before a root multiplies it ("2sqrt(9)" is 6). Spaces are not part of the language.
// Division by zero follows IEEE arithmetic (infinite or not-a-number); such values are returned.
// Returns nothing for any text outside the language or longer than kMaxLength.
std::optional<double> evaluate(const QString& text);

}  // namespace zemlora::ExpressionEvaluator
