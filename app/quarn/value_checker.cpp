/*
 * Walks a key or value and throws QuarnError at the first limit it breaks; returning normally
 * means that it passed. Both public value checks share one recursive walk and differ only in a
 * flag that turns the checks of String and StringList texts on or off. Nothing is modified, so a
 * caller can check first and write afterwards.
 */
#include "quarn/value_checker.h"

#include "quarn/quarn_error.h"
#include "quarn/quarn_list_impl.h"
#include "quarn/value_map.h"

#include <limits>

namespace zemlora::quarn {

namespace {
constexpr std::size_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

void checkCount(std::size_t n) {
  if (n > kMaxCount) throw QuarnError("A list or map may hold at most 4294967295 elements.");
}
}  // namespace

// A high surrogate must be followed at once by a low one, and the pair is skipped together. D83D
// DE00 passes; D83D at the end of the text, or DE00 without a high half before it, fails.
bool ValueChecker::isWellFormed(const QString& text) {
  const auto* p = reinterpret_cast<const char16_t*>(text.constData());
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = p[i];
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 1 < n && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
        ++i;
        continue;
      }
      return false;
    }
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
  }
  return true;
}

// Counting 2 for each surrogate half avoids looking ahead, but is right only when halves come in
// pairs. "aé€" gives 1 + 2 + 3 = 6.
std::size_t ValueChecker::utf8Length(QStringView text) {
  std::size_t n = 0;
  for (const QChar c : text) {
    const char16_t u = c.unicode();
    n += u < 0x80 ? 1 : (u < 0x800 ? 2 : (u >= 0xD800 && u <= 0xDFFF ? 2 : 3));  // a pair makes 4
  }
  return n;
}

void ValueChecker::checkText(const QString& text, const char* what) {
  if (!isWellFormed(text))
    throw QuarnError(QString("%1 contains a lone surrogate and cannot be stored as UTF-8.").arg(what));
}

void ValueChecker::checkKey(const Key& key) {
  if (key.isInt()) {
    if (key.toInt() < 0 || key.toInt() > 0xFFFFFFFFLL)
      throw QuarnError(QString("Integer keys must lie between 0 and 4294967295, not %1.").arg(key.toInt()));
    return;
  }
  if (key.isInlineAscii()) return;  // short ASCII: always within the limits
  const QString text = key.toString();
  checkText(text, "A key");
  // The limit counts bytes, not characters: 128 times "é" makes 256 bytes and is refused.
  // checkText has to run first, because utf8Length relies on well-formed text.
  if (utf8Length(text) > 255) throw QuarnError("A text key may have at most 255 bytes in UTF-8.");
}

void ValueChecker::checkValue(const Value& value) { checkValue(value, 0, true); }

void ValueChecker::checkValueExceptTexts(const Value& value) { checkValue(value, 0, false); }

void ValueChecker::checkValue(const Value& value, int depth, bool texts) {
  switch (value.kind()) {
    case Value::Kind::String:
      if (texts) checkText(value.toString(), "A text");
      break;
    case Value::Kind::Bytes: checkCount(static_cast<std::size_t>(value.toBytes().size())); break;
    case Value::Kind::IntList: checkCount(static_cast<std::size_t>(value.toIntList().size())); break;
    case Value::Kind::DoubleList: checkCount(static_cast<std::size_t>(value.toDoubleList().size())); break;
    case Value::Kind::BoolList: checkCount(static_cast<std::size_t>(value.toBoolList().size())); break;
    case Value::Kind::StringList:
      checkCount(static_cast<std::size_t>(value.toStringList().size()));
      if (texts)
        for (const auto& s : value.toStringList()) checkText(s, "A text");
      break;
    case Value::Kind::List:
    case Value::Kind::Map:
      // The outermost list or map has depth 0, so 100 levels pass and the 101st throws, even if it
      // is empty. Plain values inside the deepest level still pass. Testing before descending also
      // bounds the recursion.
      if (depth >= kMaxDepth)
        throw QuarnError(QString("Lists and maps may be nested at most %1 deep.").arg(kMaxDepth));
      if (value.kind() == Value::Kind::List) {
        checkCount(value.toList().size());
        for (const auto& v : value.toList()) checkValue(v, depth + 1, texts);
      } else {
        checkCount(value.toMap().size());
        for (const auto& [k, v] : value.toMap()) {
          // Map keys are checked as ordinary values, not with checkKey, so its integer range and
          // 255-byte limit do not apply to them.
          checkValue(k, depth + 1, texts);
          checkValue(v, depth + 1, texts);
        }
      }
      break;
    // The box name and the keys are checked in full even when texts is false.
    case Value::Kind::QuarnList: {
      const auto& list = value.toQuarnList();
      checkCount(static_cast<std::size_t>(list.keys().size()));
      if (list.boxName().size() > 255) throw QuarnError("A reference list's box name may have at most 255 characters.");
      for (QChar c : list.boxName())
        if (c.unicode() > 255) throw QuarnError("A reference list's box name may only hold characters up to U+00FF.");
      for (const auto& k : list.keys()) checkKey(k);
      break;
    }
    case Value::Kind::DateTime:
    case Value::Kind::DateTimeWithoutTz:
      if (!value.toDateTime().isValid()) throw QuarnError("The date-time is out of range.");
      break;
    case Value::Kind::BigInt:
      if (value.toBigInt().decimal().size() > 255)
        throw QuarnError("A BigInt's decimal text may have at most 255 characters.");
      break;
    // Null, integers, doubles and booleans have no limit to break.
    default: break;
  }
}

}  // namespace zemlora::quarn
