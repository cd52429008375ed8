#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using zemlora::AppLanguage;
using zemlora::platform::PreferenceStore;
namespace AppText = zemlora::AppText;

namespace {

// Lets the stored flag arrive, as it does after the first frame.
void settle() { QCoreApplication::processEvents(); }

}  // namespace

TEST(AppLanguage, EnglishUntilTheStoredFlagArrivesThenTheStoredLanguage) {
  zemlora::test::TempHome home;
  PreferenceStore store(home.file("prefs.json"));
  store.setBool("isHindi", true);
  AppLanguage language(store);
  QSignalSpy changed(&language, &AppLanguage::changed);
  EXPECT_FALSE(language.isHindi());
  settle();
  EXPECT_TRUE(language.isHindi());
  EXPECT_EQ(changed.count(), 1);
}

TEST(AppLanguage, ASwitchShowsAtOnceAndSurvivesARestart) {
  zemlora::test::TempHome home;
  {
    PreferenceStore store(home.file("prefs.json"));
    AppLanguage language(store);
    settle();
    EXPECT_FALSE(language.isHindi());  // first start, nothing stored
    QSignalSpy changed(&language, &AppLanguage::changed);
    language.toggleLanguage();
    EXPECT_TRUE(language.isHindi());  // seen at once by the caller
    EXPECT_EQ(changed.count(), 1);
  }
  PreferenceStore store(home.file("prefs.json"));
  EXPECT_EQ(store.getBool("isHindi"), true);
  AppLanguage language(store);
  settle();
  EXPECT_TRUE(language.isHindi());
  language.toggleLanguage();
  language.toggleLanguage();
  language.toggleLanguage();
  EXPECT_FALSE(language.isHindi());
  EXPECT_EQ(store.getBool("isHindi"), false);  // the stored flag equals the shown language
}

TEST(AppLanguage, ClearedStoreStartsInEnglish) {
  zemlora::test::TempHome home;
  PreferenceStore store(home.file("prefs.json"));
  store.setBool("isHindi", true);
  store.clear();
  AppLanguage language(store);
  settle();
  EXPECT_FALSE(language.isHindi());
}

TEST(AppText, TextsFollowTheFlagAndLabelsShowIndexPlusOne) {
  EXPECT_EQ(AppText::squareSideLabel(false, 0), "Square 1 Side:");
  EXPECT_EQ(AppText::triangleSides(true, 2), QStringLiteral("त्रिभुज 3 की भुजाएँ:"));
  EXPECT_EQ(AppText::triangleBaseHeight(false, 9), "Triangle 10 (base & height):");
  EXPECT_EQ(AppText::rectangleResult(true, 0), AppText::rectangleLabel(true, 0));
  EXPECT_EQ(AppText::totalArea(false), "Total Area");
  EXPECT_EQ(AppText::totalArea(true), QStringLiteral("कुल क्षेत्रफल"));
  EXPECT_EQ(AppText::virtualAminTitle(false), "Zuzuziv Uvuz");
  EXPECT_EQ(AppText::mapTitle(true), QStringLiteral("नक्शा मापक"));
  EXPECT_EQ(AppText::unitTitle(false), "Unit Conversion");
}
