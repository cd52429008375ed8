/*
 * Translates storage use into what the user sees: a warning level, its dialog text, a usage line
 * and a bar fill. levelFor takes a fraction, while usageText and barFraction take a character
 * count and measure it against the fixed 100 MB.
 */
#include "core/assistant/storage_warning.h"

#include <algorithm>

#include "core/assistant/chat_store.h"

namespace zemlora {

StorageWarning::Level StorageWarning::levelFor(double usage) {
  // Tested from the highest threshold down, so the first match is the right one: 0.97 fails the
  // first two tests and gives NinetyFive.
  if (usage >= 1.0) return Level::Full;
  if (usage >= 0.99) return Level::NinetyNine;
  if (usage >= 0.95) return Level::NinetyFive;
  if (usage >= 0.90) return Level::Ninety;
  return Level::None;
}

QString StorageWarning::message(Level level) {
  switch (level) {
    case Level::Full:
      return QStringLiteral("Storage full ho chuka hai.\nChat service band kar di gayi hai.\n\n"
                            "Drawer me jaakar history clear karein.");
    case Level::NinetyNine:
      return QStringLiteral("⚠️ Storage almost full (99%).\nLast warning!\n\nClear storage from drawer.");
    case Level::NinetyFive:
      return QStringLiteral("⚠️ Storage 95% full.\nAgar clear nahi kiya gaya to service band ho jayegi.");
    case Level::Ninety:
      return QStringLiteral("⚠️ Storage 90% full.\nDrawer me jaakar chat history clear karein.");
    case Level::None: break;
  }
  return {};
}

QString StorageWarning::usageText(qint64 characters) {
  const double megabytes = static_cast<double>(characters) / 1048576.0;
  // The switch lies at 104857.6 characters: 104857 still shows as bytes, 104858 as "0.10 MB".
  if (megabytes >= 0.1) return QStringLiteral("Storage used: %1 MB / 100 MB").arg(megabytes, 0, 'f', 2);
  return QStringLiteral("Storage used: %1 bytes / 100 MB").arg(characters);
}

double StorageWarning::barFraction(qint64 characters) {
  // The clamp keeps the bar at 1 when the count exceeds the limit.
  return std::clamp(static_cast<double>(characters) / static_cast<double>(ChatStore::kCapacityCharacters), 0.0, 1.0);
}

}  // namespace zemlora
