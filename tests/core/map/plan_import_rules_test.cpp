/*
 * Pins down the pure rules behind a plan import: file names, the pixel size of a rendered PDF
 * page, and the pace of the progress bar. Quality is the thread through them, as one factor scales
 * the page and also selects the timer period and step. The tests are tables of inputs and exact
 * results, so changing a limit or a rounding rule means changing the numbers here.
 */
#include <gtest/gtest.h>

#include "core/map/plan_import_rules.h"

using namespace zemlora;
namespace Rules = zemlora::PlanImportRules;

TEST(PlanImportRules, ExtensionComesFromTheFileNameAsWritten) {
  // The extension keeps its capitals because it is reused in the name of the copy, while the PDF
  // test ignores case.
  const QList<std::tuple<QString, QString, bool>> cases{
      {"/home/a/plan.jpg", "jpg", false},
      {"/home/a/Plan.PDF", "PDF", true},
      {"/home/a/scan.v2.pdf", "pdf", true},
      {"/home/site.v2/scan", "", false},  // the folder's dot is not the file's
      {"/home/site.pdf/scan", "", false},
      {"C:/Users/a/Map.Jpeg", "Jpeg", false},
      {"plan.", "", false},
  };
  for (const auto& [path, extension, pdf] : cases) {
    EXPECT_EQ(Rules::extensionOf(path), extension) << qPrintable(path);
    EXPECT_EQ(Rules::isPdf(path), pdf) << qPrintable(path);
  }
}

TEST(PlanImportRules, CopiesAndRenderedPagesAreNamedByTheImportTime) {
  EXPECT_EQ(Rules::copyPath("/docs", 1700000000123, "PDF"), "/docs/map_1700000000123.PDF");
  EXPECT_EQ(Rules::copyPath("/docs", 5, ""), "/docs/map_5");
  EXPECT_EQ(Rules::renderedPath("/docs", 1700000000123), "/docs/img_1700000000123.png");
  EXPECT_EQ(Rules::fileTypeLabel(), "files");
  EXPECT_EQ(Rules::fileTypeExtensions(), QStringList({"jpg", "png", "jpeg", "pdf"}));
}

TEST(PlanImportRules, PageSizeTimesQualityWithinThePixelBudget) {
  struct Case {
    const char* what;
    QSizeF page;
    double quality;
    QSize pixels;
    bool reduced;
  };
  // Pixels are rounded down: 595.276 × 1.5 = 892.9 gives 892. The A0 sheet would need 14304 ×
  // 20220 pixels, so its factor drops to about 3.865 and the result has 119,990,112. The strip is
  // small in area, 60000 × 300, but its long side is held to 32767, which makes the factor 3.2767
  // and the short side 163.
  const QList<Case> cases{
      {"A4 at Medium", {595, 842}, 3.0, {1785, 2526}, false},
      {"A4 in exact points at Very Low", {595.276, 841.89}, 1.5, {892, 1262}, false},
      {"A4 at Extreme", {595, 842}, 6.0, {3570, 5052}, false},
      {"A0 at Extreme is capped", {2384, 3370}, 6.0, {9213, 13024}, true},
      {"a long strip is capped by its side", {10000, 50}, 6.0, {32767, 163}, true},
  };
  for (const Case& c : cases) {
    const auto size = Rules::renderSize(c.page, c.quality);
    ASSERT_TRUE(size) << c.what;
    EXPECT_EQ(size->pixels, c.pixels) << c.what;
    EXPECT_EQ(size->reduced, c.reduced) << c.what;
    // Widened to 64 bits before multiplying, so a size that breaks the budget cannot overflow int
    // and slip through.
    EXPECT_LE(qint64(size->pixels.width()) * size->pixels.height(), Rules::kMaxRenderedPixels) << c.what;
    if (!c.reduced) {
      // Exact comparison is intended: without a cap the factor is the quality itself, not one
      // recomputed from rounded pixels.
      EXPECT_EQ(size->factor, c.quality) << c.what;
    }
  }
  const auto capped = Rules::renderSize({2384, 3370}, 6.0);
  EXPECT_NEAR(capped->factor, 3.865, 0.001);
  const QString notice = Rules::reducedQualityNotice(6.0, *capped);
  EXPECT_TRUE(notice.contains("9213 × 13024")) << qPrintable(notice);
  EXPECT_TRUE(notice.contains("quality 3.9 instead of 6.0")) << qPrintable(notice);

  for (const QSizeF& page : {QSizeF(0, 842), QSizeF(-1, 5), QSizeF(qQNaN(), 5), QSizeF(5, qInf())})
    EXPECT_FALSE(Rules::renderSize(page, 3.0));
  EXPECT_FALSE(Rules::renderSize({595, 842}, qQNaN()));
  EXPECT_FALSE(Rules::renderSize({595, 842}, 0));
}

TEST(PlanImportRules, AStoredQualityThatIsNoFactorReadsAsMedium) {
  EXPECT_EQ(Rules::qualityFrom(5.0), 5.0);
  EXPECT_EQ(Rules::qualityFrom(1.5), 1.5);
  for (const std::optional<double> stored : {std::optional<double>(), std::optional<double>(0.0),
                                            std::optional<double>(-2.0), std::optional<double>(qQNaN()),
                                            std::optional<double>(qInf())})
    EXPECT_EQ(Rules::qualityFrom(stored), Rules::kDefaultQuality);
}

TEST(PlanImportRules, ProgressPaceFollowsTheQuality) {
  struct Case {
    double quality;
    int periodMs;
    double first, second, third;  // the step below 0.14, below 0.3, and from there on
  };
  // The probes 0.1, 0.2 and 0.5 fall into the three bands. The step shrinks to three quarters and
  // then to half of the first one, as in 0.028, 0.021 and 0.014 for quality 3.
  const QList<Case> cases{
      {1.5, 194, 0.036, 0.027, 0.018}, {2.0, 194, 0.036, 0.027, 0.018}, {3.0, 250, 0.028, 0.021, 0.014},
      {4.0, 318, 0.022, 0.0165, 0.011}, {5.0, 388, 0.018, 0.0135, 0.009}, {6.0, 500, 0.014, 0.0105, 0.007},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Rules::progressPeriodMs(c.quality), c.periodMs) << c.quality;
    const double speed = Rules::progressSpeed(c.quality);
    EXPECT_NEAR(Rules::nextProgress(0.1, speed) - 0.1, c.first, 1e-12) << c.quality;
    EXPECT_NEAR(Rules::nextProgress(0.2, speed) - 0.2, c.second, 1e-12) << c.quality;
    EXPECT_NEAR(Rules::nextProgress(0.5, speed) - 0.5, c.third, 1e-12) << c.quality;
    // Steps of different length all end on the same value here, so the timer cannot run past the
    // ceiling.
    EXPECT_EQ(Rules::nextProgress(0.975, speed), Rules::kProgressCeiling) << c.quality;
  }
  EXPECT_EQ(Rules::kQualityLevels[2].factor, Rules::kDefaultQuality);
  EXPECT_STREQ(Rules::kQualityLevels[4].label, "Ultra");
}
