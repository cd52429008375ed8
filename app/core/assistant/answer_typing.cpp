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

}  // namespace

QList<AnswerTyping::Step> AnswerTyping::steps(const QString& text) {
  QList<Step> steps;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
  qsizetype previous = 0;
  for (qsizetype at = finder.toNextBoundary(); at > 0; at = finder.toNextBoundary()) {
    // Qt's clusters end after a virama; a conjunct goes on to the next consonant (Unicode 15.1).
    const QChar before = lastBase(text, previous, at);
    if (at < text.size() && isLinker(before) && joinsAfter(before, text[at])) continue;
    const qsizetype start = steps.isEmpty() ? 0 : steps.last().end;
    steps.append(Step{at, static_cast<int>(at - start) * kMsPerUnit});
    previous = at;
  }
  return steps;
}

}  // namespace zemlora
