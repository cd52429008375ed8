/*
 * Normalises decimal text so that equal integers have equal text, which the class's defaulted
 * comparison relies on.
 */
#include "quarn/big_int.h"

namespace zemlora::quarn {

std::optional<BigInt> BigInt::parse(QByteArrayView text) {
  qsizetype i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  if (i >= text.size()) return std::nullopt;
  for (qsizetype j = i; j < text.size(); ++j) {
    if (text[j] < '0' || text[j] > '9') return std::nullopt;
  }
  while (i + 1 < text.size() && text[i] == '0') ++i;
  BigInt b;
  b._text = QByteArray(text.data() + i, text.size() - i);
  // "-000" has become "0" by here and gets no sign, while "-007" gives "-7".
  if (negative && b._text != "0") b._text.prepend('-');
  return b;
}

BigInt BigInt::fromInt(qint64 v) {
  BigInt b;
  b._text = QByteArray::number(v);
  return b;
}

}  // namespace zemlora::quarn
