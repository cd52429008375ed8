#pragma once

#include "quarn/key.h"
#include "quarn/value.h"

#include <QString>

namespace zemlora::quarn {

// Refuses keys and values that the file format cannot hold, before a write changes anything.
class ValueChecker {
public:
  static constexpr int kMaxDepth = 100;  // nesting of lists and maps, checked on reading too

  // Throws QuarnError with the reason.
  static void checkKey(const Key& key);
  static void checkValue(const Value& value);
  // All but the texts, for values about to be encoded: encoding refuses lone surrogates itself.
  static void checkValueExceptTexts(const Value& value);
  static void checkText(const QString& text, const char* what);
  static bool isWellFormed(const QString& text);
  // The UTF-8 size of a well-formed text.
  static std::size_t utf8Length(QStringView text);

private:
  static void checkValue(const Value& value, int depth, bool texts);
};

}  // namespace zemlora::quarn
