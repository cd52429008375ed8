#include "core/assistant/answer_typing.h"

#include <QTextBoundaryFinder>

namespace zemlora {

namespace {

// The viramas of the Indic scripts that join conjuncts (the Unicode "InCB=Linker" set).
bool isLinker(QChar c) {
  switch (c.unicode()) {
    case 0x094D: case 0x09CD: case 0x0ACD: case 0x0B4D: case 0x0C4D: case 0x0D4D: return true;
    default: return false;
  }
}

// A consonant of the same script block as the virama before it.
bool joinsAfter(QChar linker, QChar next) {
  return next.isLetter() && (next.unicode() & 0xFF80) == (linker.unicode() & 0xFF80);
}

// The last character of text[from, to) that is not a joiner or a mark, to find a virama that may
// be followed by a zero-width joiner.
QChar lastBase(const QString& text, qsizetype from, qsizetype to) {
  for (qsizetype i = to - 1; i >= from; --i) {
    const QChar c = text[i];
    if (c.unicode() == 0x200D) continue;  // ZWJ
    return c;
  }
  return {};
}

char32_t codePointAt(const QString& text, qsizetype at) {
  const QChar c = text[at];
  if (c.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
    return QChar::surrogateToUcs4(c, text[at + 1]);
  return c.unicode();
}

char32_t codePointBefore(const QString& text, qsizetype at) {
  const QChar c = text[at - 1];
  if (c.isLowSurrogate() && at >= 2 && text[at - 2].isHighSurrogate()) return QChar::surrogateToUcs4(text[at - 2], c);
  return c.unicode();
}

bool isRegionalIndicator(char32_t c) { return c >= 0x1F1E6 && c <= 0x1F1FF; }
bool isPictographic(char32_t c) { return c >= 0x1F000 || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 || c == 0x2B55; }

// Qt tailors the clusters of a Devanagari run by its own rules and lets the run take in the emoji
// after it, which it then cuts unit by unit: a break is never taken inside a surrogate pair, before
// a mark, a joiner, a variation selector, a skin tone or a tag, after a joiner that follows a
// pictograph, or between the two halves of a flag.
bool breaksCluster(const QString& text, qsizetype at) {
  if (text[at].isLowSurrogate() && text[at - 1].isHighSurrogate()) return false;
  const char32_t next = codePointAt(text, at);
  const QChar::Category category = QChar::category(next);
  if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining || category == QChar::Mark_Enclosing)
    return false;
  if (next == 0x200D || next == 0xFE0E || next == 0xFE0F || (next >= 0x1F3FB && next <= 0x1F3FF) ||
      (next >= 0xE0020 && next <= 0xE007F))
    return false;
  const char32_t before = codePointBefore(text, at);
  if (before == 0x200D && at >= 2 && isPictographic(next)) return false;
  if (isRegionalIndicator(before) && isRegionalIndicator(next)) {
    int count = 0;  // indicators just before this one: an odd count leaves this one its pair's second
    for (qsizetype i = at; i >= 2 && isRegionalIndicator(codePointBefore(text, i)); i -= 2) ++count;
    return count % 2 == 0;
  }
  return true;
}

}  // namespace

QList<AnswerTyping::Step> AnswerTyping::steps(const QString& text) {
  QList<Step> steps;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype previous = 0;
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
    // Qt's clusters end after a virama; a conjunct goes on to the next consonant (Unicode 15.1).
    const QChar before = lastBase(text, previous, at);
    if (at < text.size() && isLinker(before) && joinsAfter(before, text[at])) continue;
    if (at < text.size() && !breaksCluster(text, at)) continue;
    const qsizetype start = steps.isEmpty() ? 0 : steps.last().end;
    steps.append(Step{at, static_cast<int>(at - start) * kMsPerUnit});
    previous = at;
  }
  return steps;
}

}  // namespace zemlora
