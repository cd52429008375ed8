#pragma once

#include <QList>
#include <QString>

namespace zemlora {

// How an answer is typed out: one user-perceived character at a time, so a step never shows half
// an emoji (a surrogate pair, a skin tone, a family joined by ZWJ) or half a Devanagari cluster
// (a consonant with its vowel signs, or consonants joined by a virama into a conjunct).
class AnswerTyping {
public:
  // 10 ms per UTF-16 unit: a step waits as long as its units would, so an answer takes as long as
  // it would letter by letter.
  static constexpr int kMsPerUnit = 10;

  struct Step {
    qsizetype end;  // the text shown after this step is text.left(end)
    int delayMs;    // the wait before it
    friend bool operator==(const Step&, const Step&) = default;
  };

  static QList<Step> steps(const QString& text);
};

}  // namespace zemlora
