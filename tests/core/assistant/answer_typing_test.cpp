#include <gtest/gtest.h>

#include "core/assistant/answer_typing.h"

namespace zemlora {
namespace {

// The texts shown step by step.
QStringList shown(const QString& text) {
  QStringList texts;
  for (const AnswerTyping::Step& step : AnswerTyping::steps(text)) texts << text.left(step.end);
  return texts;
}

TEST(AnswerTyping, NeverSplitsAnEmojiOrADevanagariCluster) {
  const std::vector<std::pair<QString, QStringList>> cases = {
      {"ab", {"a", "ab"}},
      {"", {}},
      {"😀!", {"😀", "😀!"}},                                  // a surrogate pair
      {"👍🏽", {"👍🏽"}},                                        // with its skin tone
      {"👨‍👩‍👧 ok", {"👨‍👩‍👧", "👨‍👩‍👧 ", "👨‍👩‍👧 o", "👨‍👩‍👧 ok"}},  // a family joined by ZWJ
      {"🇮🇳", {"🇮🇳"}},                                        // a flag
      {"कि", {"कि"}},                                          // a consonant with its vowel sign
      {"क्षेत्र", {"क्षे", "क्षेत्र"}},                              // conjuncts joined by a virama
      {"बीघा", {"बी", "बीघा"}},
      {"क्", {"क्"}},                                          // a virama at the very end
      {"क्a", {"क्", "क्a"}},                                  // a virama before another script
      {"ক্ষ", {"ক্ষ"}},                                        // Bengali conjunct
      {"दो 👍🏽", {"दो", "दो ", "दो 👍🏽"}},                         // an emoji after Devanagari
      {"नमस्ते 🇮🇳🇮🇳", {"न", "नम", "नमस्ते", "नमस्ते ", "नमस्ते 🇮🇳", "नमस्ते 🇮🇳🇮🇳"}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(shown(text), expected) << text.toStdString();
}

TEST(AnswerTyping, TakesTenMillisecondsPerUnit) {
  const QString text = QString("Bigha ") + QString::fromUtf8("😀क्ष");
  int total = 0;
  for (const AnswerTyping::Step& step : AnswerTyping::steps(text)) total += step.delayMs;
  EXPECT_EQ(total, text.size() * AnswerTyping::kMsPerUnit);
  EXPECT_EQ(AnswerTyping::steps("😀").value(0), (AnswerTyping::Step{2, 20}));
}

}  // namespace
}  // namespace zemlora
