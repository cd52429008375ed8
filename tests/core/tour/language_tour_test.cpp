#include <gtest/gtest.h>

#include "core/tour/language_tour.h"
#include "platform/preference_store.h"
#include "temp_home.h"

namespace zemlora {
namespace {

TEST(LanguageTour, DueUntilCompletedAndDoneAcrossStarts) {
  test::TempHome home;
  {
    platform::PreferenceStore prefs(home.file("prefs.json"));
    EXPECT_TRUE(LanguageTour::isDue(prefs));
    prefs.setBool(LanguageTour::kStoreKey, false);  // a stored false is still due
    EXPECT_TRUE(LanguageTour::isDue(prefs));
    prefs.setString(LanguageTour::kStoreKey, "true");  // not a flag: still due
    EXPECT_TRUE(LanguageTour::isDue(prefs));
    EXPECT_TRUE(LanguageTour::complete(prefs));
    EXPECT_FALSE(LanguageTour::isDue(prefs));
    EXPECT_TRUE(LanguageTour::complete(prefs));  // completing again only writes the flag again
  }
  platform::PreferenceStore reopened(home.file("prefs.json"));
  EXPECT_FALSE(LanguageTour::isDue(reopened));
  reopened.clear();  // a sign-out
  EXPECT_TRUE(LanguageTour::isDue(reopened));
}

TEST(LanguageTour, ShownButNotCompletedIsDueAgainAtTheNextStart) {
  test::TempHome home;
  {
    platform::PreferenceStore prefs(home.file("prefs.json"));
    ASSERT_TRUE(LanguageTour::isDue(prefs));  // shown; the program closes before a tap
  }
  platform::PreferenceStore reopened(home.file("prefs.json"));
  EXPECT_TRUE(LanguageTour::isDue(reopened));
}

}  // namespace
}  // namespace zemlora
