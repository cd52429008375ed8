#pragma once

#include <QString>

namespace zemlora {

// What the assistant says about the chat storage's use (a fraction of the 100 MB limit).
class StorageWarning {
public:
  enum class Level { None, Ninety, NinetyFive, NinetyNine, Full };

  static Level levelFor(double usage);
  // The warning dialog's message for a level; empty for Level::None.
  static QString message(Level level);
  // At the limit no question is sent.
  static bool blocksQuestions(double usage) { return levelFor(usage) == Level::Full; }
  // "Storage used: 0.10 MB / 100 MB", or in bytes below a tenth of a megabyte.
  static QString usageText(qint64 characters);
  // The usage bar's fill, 0 to 1.
  static double barFraction(qint64 characters);
};

}  // namespace zemlora
