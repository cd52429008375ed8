/*
 * Checks that the choice of language rests on one stored flag, isHindi, and that the texts follow
 * the language they are given. An AppLanguage starts in English and takes over the stored flag
 * once events are processed, so a test calls settle() before it looks at the restored language.
 * The AppText functions take the language as an argument, so most of their tests need neither a
 * store nor an AppLanguage.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using zemlora::AppLanguage;
using zemlora::Language;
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
  // The spy is attached before the flag arrives, so the count of one below belongs to that
  // arrival.
  QSignalSpy changed(&language, &AppLanguage::changed);
  EXPECT_FALSE(language.isHindi());
  settle();
  EXPECT_TRUE(language.isHindi());
  EXPECT_EQ(changed.count(), 1);
}

TEST(AppLanguage, ASwitchShowsAtOnceAndSurvivesARestart) {
  // The block plays the first run of the program. Its end destroys the language and the store, so
  // the store opened after it has to find the flag in the file.
  zemlora::test::TempHome home;
  {
    PreferenceStore store(home.file("prefs.json"));
    AppLanguage language(store);
    settle();
    EXPECT_FALSE(language.isHindi());  // first start, nothing stored
    // Created after settle(), so it counts the toggle alone.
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
  // From Hindi, three switches in a row give English, Hindi, English, with no events processed in
  // between. The stored flag must match the last one.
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
  // The index counts from zero and the label from one: 0 reads "Square 1" and 9 reads "Triangle
  // 10".
  EXPECT_EQ(AppText::squareSideLabel(Language::English, 0), "Square 1 Side:");
  EXPECT_EQ(AppText::triangleSides(Language::Hindi, 2), QStringLiteral("त्रिभुज 3 की भुजाएँ:"));
  EXPECT_EQ(AppText::triangleBaseHeight(Language::English, 9), "Triangle 10 (base & height):");
  EXPECT_EQ(AppText::rectangleResult(Language::Hindi, 0), AppText::rectangleLabel(Language::Hindi, 0));
  EXPECT_EQ(AppText::totalArea(Language::English), "Total Area");
  EXPECT_EQ(AppText::totalArea(Language::Hindi), QStringLiteral("कुल क्षेत्रफल"));
  EXPECT_EQ(AppText::virtualAminTitle(Language::English), "Zuzuziv Uvuz");
  EXPECT_EQ(AppText::mapTitle(Language::Hindi), QStringLiteral("नक्शा मापक"));
  EXPECT_EQ(AppText::unitTitle(Language::English), "Unit Conversion");
}

TEST(AppText, TheLanguageValueFollowsTheSwitch) {
  zemlora::test::TempHome home;
  PreferenceStore store(home.file("prefs.json"));
  AppLanguage language(store);
  settle();
  EXPECT_EQ(language.language(), Language::English);
  language.toggleLanguage();
  EXPECT_EQ(language.language(), Language::Hindi);
}

TEST(AppText, CountedTextsNameTheCountInBothLanguages) {
  struct Case {
    Language language;
    int count;
    QString expected;
  };
  // English changes noun and verb between 1 and 12, while the Hindi sentence keeps one form for 1
  // and 1000. The 1000 also shows that no thousands separator is put in.
  const Case cases[] = {
      {Language::English, 1, "1 saved calculation could not be read and is not shown."},
      {Language::English, 12, "12 saved calculations could not be read and are not shown."},
      {Language::Hindi, 1, QStringLiteral("1 सहेजी गई गणना पढ़ी नहीं जा सकी और नहीं दिखाई गई।")},
      {Language::Hindi, 1000, QStringLiteral("1000 सहेजी गई गणना पढ़ी नहीं जा सकी और नहीं दिखाई गई।")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AppText::unreadableCalculations(c.language, c.count), c.expected) << c.count;
  // Numbers never take grouping, also past a thousand.
  EXPECT_EQ(AppText::squareLabel(Language::English, 1233), "Square 1234");
}
