/*
 * Keeps the tour's whole state as one boolean in the caller's preference store, so the class
 * itself has nothing to load.
 */
#include "core/tour/language_tour.h"

#include "platform/preference_store.h"

namespace zemlora {

bool LanguageTour::isDue(const platform::PreferenceStore& preferences) {
  return !preferences.getBool(QString::fromUtf8(kStoreKey)).value_or(false);
}

bool LanguageTour::complete(platform::PreferenceStore& preferences) {
  return preferences.setBool(QString::fromUtf8(kStoreKey), true);
}

}  // namespace zemlora
