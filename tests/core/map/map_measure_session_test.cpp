/*
 * Runs whole measuring sessions against a store in a temporary folder: drawing, saving, switching,
 * reopening, renaming and deleting. A session ties together the measure state, the layer set and
 * the autosave. autosave only schedules a write, which flush, switchLayer or closePlan carries out
 * at once. The tests set the fit before they start or open a project, because plots are stored in
 * plan pixels and shown in canvas pixels.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/map/map_measure_session.h"
#include "core/map/map_project_store.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using namespace zemlora;
using Plot = geometry::Polygon;

namespace {

class MapSessionTest : public ::testing::Test {
protected:
  test::TempHome home;
  platform::PreferenceStore preferences{home.file(QStringLiteral("preferences.json"))};
  qint64 clock = 1'700'000'000'000;
  // Increments before returning, so no two readings of the clock are equal.
  MapProjectStore store{preferences, [this] { return ++clock; }};

  // A 1000 × 500 plan on a 1000 × 500 canvas: canvas and plan pixels agree.
  static PlanFit fit(double canvasWidth = 1000, double canvasHeight = 500) {
    return PlanFit(QSizeF(1000, 500), QSizeF(canvasWidth, canvasHeight));
  }
  // Returns void because ASSERT_TRUE leaves its function with a plain return. A failure therefore
  // ends only this helper, not the test that called it.
  static void draw(MapMeasureState& state, const Plot& plot) {
    for (const QPointF& p : plot) ASSERT_TRUE(state.addWorkingPoint(p));
    ASSERT_TRUE(state.closePlot());
  }
  // Finds the first record with the name, whichever project it belongs to. The test with equal
  // names in two projects reads the records directly instead.
  std::optional<SavedMapProject> storedLayer(const QString& name) const {
    for (const SavedMapProject& r : store.read().records())
      if (r.projectName == name) return r;
    return std::nullopt;
  }
  // Gives a session with a plan but no name yet. Its fit is 1:1, so stored plots can be compared
  // with the drawn ones without scaling.
  std::unique_ptr<MapMeasureSession> freshImport() {
    auto session = std::make_unique<MapMeasureSession>(store);
    session->setFit(fit());
    session->startNewProject(home.file(QStringLiteral("map_1.jpg")), home.file(QStringLiteral("map_1.jpg")));
    return session;
  }
};

const Plot kSquare{{100, 100}, {200, 100}, {200, 200}, {100, 200}};
const Plot kTriangle{{300, 300}, {400, 300}, {300, 400}};

TEST_F(MapSessionTest, TheFirstSaveNamesTheFreshLayerAndLaterEditsAreAutosaved) {
  auto session = freshImport();
  EXPECT_FALSE(session->autosave()) << "an unsaved import has nowhere to go";
  draw(session->state(), kSquare);
  // The spaces around the name are trimmed before it is used, and a name of spaces only is refused
  // at the end of this test.
  const auto first = session->saveWithName(QStringLiteral("  North field "));
  ASSERT_TRUE(first.saved);
  EXPECT_FALSE(first.replaced);
  ASSERT_EQ(session->layers().layers().size(), 1);
  EXPECT_EQ(session->layers().current().name, "North field");
  ASSERT_TRUE(session->rootId().has_value());

  draw(session->state(), kTriangle);
  EXPECT_TRUE(session->autosave());
  // Forces the scheduled write, so the store can be read without waiting for the delay.
  session->flush();
  const auto stored = storedLayer(QStringLiteral("North field"));
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->allPlots.size(), 2);
  EXPECT_EQ(stored->rootId, *session->rootId());

  // The same name within the same project updates the record instead of adding one, hence replaced
  // is true and the count stays 1.
  const auto again = session->saveWithName(QStringLiteral("North field"));
  EXPECT_TRUE(again.saved);
  EXPECT_TRUE(again.replaced);
  EXPECT_EQ(store.read().records().size(), 1);
  EXPECT_FALSE(session->saveWithName(QStringLiteral("   ")).saved);
}

TEST_F(MapSessionTest, ANameAnotherProjectUsesNeverOverwritesItsLayer) {
  auto other = freshImport();
  draw(other->state(), kSquare);
  ASSERT_TRUE(other->saveWithName(QStringLiteral("Plan")).saved);
  other.reset();

  auto session = freshImport();
  draw(session->state(), kTriangle);
  // A record counts as replaced only if both the project and the name match. The second import has
  // its own root id, so its Plan is stored beside the first.
  const auto saved = session->saveWithName(QStringLiteral("Plan"));
  ASSERT_TRUE(saved.saved);
  EXPECT_FALSE(saved.replaced);
  const QList<SavedMapProject> records = store.read().records();
  ASSERT_EQ(records.size(), 2);
  EXPECT_NE(records[0].rootId, records[1].rootId);
  EXPECT_EQ(records[0].allPlots.first(), kSquare);
  EXPECT_EQ(records[1].allPlots.first(), kTriangle);
}

TEST_F(MapSessionTest, LeavingALayerOrThePlanWritesItsPendingEditAtOnce) {
  auto session = freshImport();
  ASSERT_TRUE(session->saveWithName(QStringLiteral("One")).saved);
  // A second name adds a layer to the project and makes it the current one, at index 1.
  ASSERT_TRUE(session->saveWithName(QStringLiteral("Two")).saved);
  ASSERT_EQ(session->layers().currentIndex(), 1);

  draw(session->state(), kSquare);
  ASSERT_TRUE(session->autosave());
  ASSERT_TRUE(session->switchLayer(0));  // within the autosave's delay
  // The optional is dereferenced directly because the save above already stored a layer named Two.
  EXPECT_EQ(storedLayer(QStringLiteral("Two"))->allPlots.size(), 1);
  EXPECT_EQ(session->projectName(), "One");
  // One was saved before anything was drawn, so its plots come back empty; the square belongs to
  // Two alone.
  EXPECT_TRUE(session->state().plots().isEmpty());

  // A nudge is not recorded as a write of its own; the plan closing still takes it along.
  draw(session->state(), kTriangle);
  ASSERT_TRUE(session->autosave());
  session->closePlan();
  EXPECT_EQ(storedLayer(QStringLiteral("One"))->allPlots.size(), 1);
  EXPECT_FALSE(session->hasPlan());
  EXPECT_FALSE(session->autosave()) << "nothing is written for a closed plan";
}

TEST_F(MapSessionTest, AProjectReopenedInAnotherWindowSizeLinesUpWithItsPlan) {
  auto session = freshImport();
  session->setFit(fit(1000, 500));
  draw(session->state(), kSquare);
  session->state().placeScalePoint(true, {100, 100});
  session->state().placeScalePoint(false, {200, 100});
  // The two scale points are 100 canvas pixels apart, and 50 ft / 100 = 0.5.
  ASSERT_TRUE(session->state().applyScale(50));  // 0.5 ft per canvas pixel
  ASSERT_TRUE(session->saveWithName(QStringLiteral("Field")).saved);
  session.reset();

  // Half the canvas: every point at half its canvas place, the plan's feet unchanged.
  MapMeasureSession reopened(store);
  // Set before open, which needs it to turn the stored plan pixels into canvas pixels: the corner
  // (200, 100) comes back as (100, 50).
  reopened.setFit(fit(500, 250));
  reopened.open(*storedLayer(QStringLiteral("Field")), {});
  ASSERT_EQ(reopened.state().plots().size(), 1);
  const Plot& plot = reopened.state().plots().first();
  for (int i = 0; i < plot.size(); ++i) {
    EXPECT_NEAR(plot[i].x(), kSquare[i].x() / 2, 1e-9);
    EXPECT_NEAR(plot[i].y(), kSquare[i].y() / 2, 1e-9);
  }
  // The same 50 ft now span 50 canvas pixels instead of 100, so the scale doubles from 0.5 to 1.
  EXPECT_NEAR(*reopened.state().scaleFactor(), 1.0, 1e-12);
  EXPECT_EQ(reopened.projectName(), "Field");
  EXPECT_TRUE(reopened.rootId().has_value());
}

TEST_F(MapSessionTest, RenamingTheOpenLayerRenamesItsChipAndLaterSavesKeepTheNewName) {
  auto session = freshImport();
  draw(session->state(), kSquare);
  ASSERT_TRUE(session->saveWithName(QStringLiteral("Old")).saved);
  const QString root = *session->rootId();
  EXPECT_FALSE(session->rename(root, QStringLiteral("Old"), QStringLiteral("  ")));
  ASSERT_TRUE(session->rename(root, QStringLiteral("Old"), QStringLiteral("New")));
  EXPECT_EQ(session->layers().current().name, "New");
  EXPECT_EQ(session->projectName(), "New");
  // Writes the open layer again after the rename. Had the session kept the old name, this would
  // bring back a record called Old beside New.
  ASSERT_TRUE(session->autosave());
  session->flush();
  QStringList names;
  for (const SavedMapProject& r : store.read().records()) names << r.projectName;
  EXPECT_EQ(names, QStringList{"New"});
}

TEST_F(MapSessionTest, DeletingAProjectGivesBackItsPlanCopiesButNotOnesStillInUse) {
  const QString folder = home.path();
  auto session = std::make_unique<MapMeasureSession>(store);
  session->setFit(fit());
  // This project has two separate paths, the original document and the picture shown, and both
  // must be given back when it is deleted.
  session->startNewProject(folder + "/map_1.pdf", folder + "/img_1.png");
  ASSERT_TRUE(session->saveWithName(QStringLiteral("A")).saved);
  const QString rootA = *session->rootId();
  // Moves the same session on to a second project; A stays in the store and is no longer open when
  // it is deleted.
  session->startNewProject(folder + "/map_2.jpg", folder + "/map_2.jpg");
  ASSERT_TRUE(session->saveWithName(QStringLiteral("B")).saved);
  QSignalSpy changed(session.get(), &MapMeasureSession::storedChanged);
  QStringList orphans = session->deleteProject(rootA, folder);
  // Sorted so that the comparison does not depend on the order in which the paths are returned.
  // The picture of B is missing from the list because a stored record still uses it.
  orphans.sort();
  EXPECT_EQ(orphans, (QStringList{folder + "/img_1.png", folder + "/map_1.pdf"}));
  EXPECT_EQ(store.read().records().size(), 1);
  EXPECT_GE(changed.count(), 1);
}

}  // namespace
