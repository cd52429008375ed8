/*
 * Saves calculations through HistoryStorage into the preferences of a ScreensEnv, opens
 * HistoryScreen on them and checks what the reader would see. Most checks go through the screen's
 * model, whose cards hold the finished texts; the rest look at labels, widgets and the stored
 * list. Entries have to be saved before the screen is opened, since the tests read its cards right
 * after that without waiting.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QToolButton>

#include "core/history/history_list_model.h"
#include "ui/history/history_screen.h"
#include "ui/kit/watermark_area.h"
#include "screens_fixture.h"

namespace zemlora {
namespace {

using test::ScreensEnv;

// The minute is what orders the entries: minute 2 gives 5 March 2025, 14:02. Inputs and results
// are the same in each entry, so only name and time tell two of them apart.
CalculationHistoryModel entry(const QString& name, int minute) {
  CalculationHistoryModel e;
  e.screenName = name;
  e.inputs = {"Rectangle 1: Length=12, Width=10"};
  e.results = {"Total Area: 120.00 sq.ft"};
  e.timestamp = QDateTime(QDate(2025, 3, 5), QTime(14, minute));
  return e;
}

TEST(HistoryScreenView, ListsNewestFirstAndClears) {
  ScreensEnv env;
  // Saved oldest first, from 14:00 to 14:02, so the newest, Calc 2, has to come out as row 0 and
  // Calc 0 as row 2.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(HistoryStorage::saveCalculation(env.context->preferences(), entry(QString("Calc %1").arg(i), i)));
  auto* screen = env.open<HistoryScreen>();
  ASSERT_FALSE(screen->showsEmptyState());
  ASSERT_EQ(screen->model()->rowCount(), 3);
  EXPECT_EQ(screen->model()->card(0).title, "📜 Calc 2 Calculation");
  EXPECT_EQ(screen->model()->card(0).time, "05 Mar 2025  -  2:02 PM");
  EXPECT_EQ(screen->model()->card(2).title, "📜 Calc 0 Calculation");
  EXPECT_EQ(screen->model()->card(0).inputs, QStringList{"• Rectangle 1: Length=12, Width=10"});
  EXPECT_EQ(screen->model()->card(0).results, QStringList{"✓ Total Area: 120.00 sq.ft"});
  EXPECT_EQ(screen->clearButton()->accessibleName(), "Clear History");

  screen->clearButton()->click();
  EXPECT_TRUE(screen->showsEmptyState());
  EXPECT_EQ(screen->emptyLabel()->text(), "No history yet");
  EXPECT_TRUE(env.history().entries.isEmpty());
}

// The share of a picture's pixels that are see-through.
double clearShare(const QImage& image) {
  // Alpha below 16 of 255 counts as clear, so faint edge pixels do too. The caller rules out a
  // null image first, because an image without pixels would divide zero by zero.
  int clear = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) clear += qAlpha(image.pixel(x, y)) < 16;
  return double(clear) / (image.width() * image.height());
}

TEST(HistoryScreenView, ShowsTheLogoInTheTitleBarAndFaintlyBehindTheList) {
  ScreensEnv env;
  // The shipped logo, where this context's data folder looks for it.
  const QString assets = env.context->settings().dataFolder() + QStringLiteral("/assets");
  // QFile::copy does not create missing folders, so the copy below would fail without this.
  QDir().mkpath(assets);
  ASSERT_TRUE(QFile::copy(QStringLiteral(ZEMLORA_DATA_SOURCE "/assets/Land_area_logo-removebg-preview.png"),
                          assets + QStringLiteral("/Land_area_logo-removebg-preview.png")));
  ASSERT_TRUE(HistoryStorage::saveCalculation(env.context->preferences(), entry("Calc", 1)));
  auto* screen = env.open<HistoryScreen>();
  QLabel* logo = screen->findChild<QLabel*>(QStringLiteral("appBarLogo"));
  ASSERT_NE(logo, nullptr);
  const QImage badge = logo->pixmap().toImage();
  ASSERT_FALSE(badge.isNull());
  // A white disc under the logo: its rim is white, so it shows on the brand-coloured bar.
  EXPECT_EQ(QColor(badge.pixel(badge.width() / 2, 3)).rgb() | 0xFF000000, QColor(Qt::white).rgb());
  // A disc that touches all four sides of a square leaves about 1 - 3.14 / 4 = 0.215 of it clear
  // in the corners, which is under 0.3.
  EXPECT_LT(clearShare(badge), 0.3);

  // The list lies over the watermark and lets it show.
  WatermarkArea* ground = nullptr;
  // Climbs from the list to its nearest WatermarkArea ancestor. If the list is not found or no
  // ancestor fits, ground ends as null and the assertion below reports it.
  for (QWidget* w = screen->findChild<QListView*>(QStringLiteral("historyList")); w; w = w->parentWidget())
    if ((ground = dynamic_cast<WatermarkArea*>(w))) break;
  ASSERT_NE(ground, nullptr);
  EXPECT_TRUE(ground->hasLogo());
}

TEST(HistoryScreenView, LanguageSwitchesTheSurroundingWordsOnly) {
  ScreensEnv env;
  HistoryStorage::saveCalculation(env.context->preferences(), entry("Rectangle Area", 7));
  auto* screen = env.open<HistoryScreen>();
  env.context->language().toggleLanguage();
  // Fetched after the switch, so it reads the card in its new language.
  const HistoryListModel::Card& card = screen->model()->card(0);
  EXPECT_EQ(card.title, "📜 Rectangle Area गणना");
  EXPECT_EQ(card.inputsHeading, "इनपुट:");
  EXPECT_EQ(card.inputs, QStringList{"• Rectangle 1: Length=12, Width=10"});
}

TEST(HistoryScreenView, ADamagedEntryIsSkippedAndNamed) {
  ScreensEnv env;
  HistoryStorage::saveCalculation(env.context->preferences(), entry("Good", 1));
  QStringList stored = *env.context->preferences().getStringList(HistoryStorage::key());
  // Put before the good entry, so reading has to carry on after the failure to reach it.
  stored.prepend("{not json");
  env.context->preferences().setStringList(HistoryStorage::key(), stored);
  auto* screen = env.open<HistoryScreen>();
  EXPECT_EQ(screen->model()->rowCount(), 1);
  // isHidden() asks about the label itself, while isVisible() would also depend on its ancestors
  // being shown.
  EXPECT_FALSE(screen->skippedLabel()->isHidden());
  EXPECT_EQ(screen->skippedLabel()->text(), "1 saved calculation could not be read and is not shown.");
  // Clearing also removes what could not be read.
  screen->clear();
  EXPECT_FALSE(env.context->preferences().getStringList(HistoryStorage::key()).has_value());
  EXPECT_TRUE(screen->skippedLabel()->isHidden());
}

TEST(HistoryScreenView, PartitionEntryGetsThePartitionCardAndADamagedOneTheOrdinaryCard) {
  ScreensEnv env;
  CalculationHistoryModel good = entry("Batwara", 1);
  good.batwaraRaw = nlohmann::ordered_json::parse(
      R"({"total_area": 3802.0, "plots": [{"name": "A", "area": 1901.0, "points": [[0,0],[40,0],[40,47.525],[0,47.525]]}],
          "main_sides": [{"segments": [40, 20.5], "points": [[0,0],[40,0]]}], "internal_lines": []})");
  CalculationHistoryModel bad = entry("Batwara", 2);
  // This is valid JSON with a text where a number belongs, so parsing succeeds here and the
  // ordinary card has to be chosen later.
  bad.batwaraRaw = nlohmann::ordered_json::parse(R"({"total_area": "lots"})");
  HistoryStorage::saveCalculation(env.context->preferences(), good);
  HistoryStorage::saveCalculation(env.context->preferences(), bad);
  auto* screen = env.open<HistoryScreen>();
  ASSERT_EQ(screen->model()->rowCount(), 2);
  // The bad entry is one minute newer and so takes row 0; the good one is row 1.
  EXPECT_FALSE(screen->model()->card(0).partition.has_value());
  EXPECT_EQ(screen->model()->card(0).title, "📜 Batwara Calculation");
  ASSERT_TRUE(screen->model()->card(1).partition.has_value());
  EXPECT_EQ(screen->model()->card(1).title, "📜 Batwara");
  // An area of 3802 gives exactly 2 Kattha with no Dhur left over, which is 1901 to the Kattha.
  EXPECT_EQ(screen->model()->card(1).partition->biharTotalLine, "Total (Bihar): 2 Kattha, 0.00 Dhur (8.734 Decimal)");
  // Painting both cards works (the partition card draws its diagram).
  env.window.resize(800, 1400);
  // grab() runs the paint code at once, and a list view paints only rows within its viewport, so
  // the window needs the height.
  QImage image = env.window.grab().toImage();
  EXPECT_FALSE(image.isNull());
}

}  // namespace
}  // namespace zemlora
