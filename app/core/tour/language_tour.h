#pragma once

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The first-run pointer to the language button: due until it has been completed once, by a tap on
// it or by a use of the language button. A tour shown but not completed (the program closed first)
// is due again at the next start.
class LanguageTour {
public:
  static constexpr const char* kStoreKey = "language_tour_shown";

  // Missing or false: still due.
  static bool isDue(const platform::PreferenceStore& preferences);
  // Records the tour as done; false when the store refused.
  static bool complete(platform::PreferenceStore& preferences);
};

}  // namespace zemlora
