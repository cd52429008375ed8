/*
 * Covers saved map layers from their JSON text up to the preference file. A record converts to and
 * from text and moves points between canvas and plan pixels; a list holds the stored texts and
 * applies saving, renaming, pinning and deleting; the store reads and writes that list. Layers
 * sharing a root id form one project, and within it the name picks out a layer, so most list tests
 * turn on that pair. Time is passed in as a fixed number, which makes new ids and update times
 * predictable.
 */
#include <cmath>

#include <QDateTime>

#include <gtest/gtest.h>

#include "core/map/map_measure_state.h"
#include "core/map/map_project_store.h"
#include "core/map/plan_fit.h"
#include "core/map/saved_map_project.h"
#include "core/map/saved_map_project_list.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using namespace zemlora;
using Json = nlohmann::ordered_json;
using Plot = geometry::Polygon;

namespace {

constexpr qint64 kNow = 1'700'000'000'000;

// Path and root id follow from the same argument, so layers of different projects get different
// plan copies unless a test sets them alike.
SavedMapProject layer(const QString& name, const QString& root, qint64 updatedAt, bool pinned = false) {
  SavedMapProject p;
  p.projectName = name;
  p.rootId = root;
  p.updatedAt = updatedAt;
  p.pinned = pinned;
  p.originalFilePath = QStringLiteral("/docs/map_%1.jpg").arg(root);
  p.allPlots = {{{0, 0}, {10, 0}, {10, 10}}};
  return p;
}

// Goes through text, so the list parses its entries just as it would stored ones.
SavedMapProjectList listOf(const QList<SavedMapProject>& layers, qint64 now = kNow) {
  QStringList texts;
  for (const SavedMapProject& p : layers) texts << p.toText();
  return SavedMapProjectList(texts, now);
}

QStringList names(const QList<SavedMapProject>& layers) {
  QStringList out;
  for (const SavedMapProject& p : layers) out << p.projectName;
  return out;
}

TEST(SavedMapProjectForm, WritesTheSixteenKeysInOrderWithPointsAsDxDy) {
  SavedMapProject p = layer(QStringLiteral("Plot"), QStringLiteral("17"), 42);
  p.scalePointA = QPointF(1.5, 2);
  p.scaleFactor = 0.25;
  const Json json = p.toJson();
  std::vector<std::string> keys;
  for (const auto& [key, value] : json.items()) keys.push_back(key);
  // The order can be compared because ordered_json keeps insertion order; the plain json type
  // would sort the keys.
  EXPECT_EQ(keys, (std::vector<std::string>{"projectName", "originalFilePath", "cachedImagePath", "points",
                                            "scaleFactor", "scalePointA", "scalePointB", "realScaleDistanceFeet",
                                            "isClosed", "pinned", "updatedAt", "scaleUnitKey", "sideUnitKey",
                                            "areaUnitKey", "allPlots", "rootId"}));
  // Coordinates are written as floating-point numbers, so 2 appears as 2.0, while the update time
  // below stays an integer.
  EXPECT_EQ(json["scalePointA"].dump(), R"({"dx":1.5,"dy":2.0})");
  // An unset value is written as null; its key is not left out.
  EXPECT_TRUE(json["scalePointB"].is_null());
  EXPECT_TRUE(json["updatedAt"].is_number_integer());
  EXPECT_EQ(json["allPlots"][0][1].dump(), R"({"dx":10.0,"dy":0.0})");
  // The 0 is just the fallback time. The record carries its own, 42, so the fallback must not show
  // up in the second text.
  const auto back = SavedMapProject::fromText(p.toText(), 0);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toText(), p.toText());
}

TEST(SavedMapProjectForm, MissingOrUnusableValuesReadAsTheirDefaults) {
  const struct {
    const char* name;
    const char* json;
    std::function<void(const SavedMapProject&)> check;
  } cases[] = {
      {"empty object", "{}",
       [](const SavedMapProject& p) {
         EXPECT_EQ(p.projectName, QStringLiteral("Unnamed"));
         EXPECT_EQ(p.rootId, QStringLiteral("Unnamed"));
         // A record without a usable time takes the time passed to fromText.
         EXPECT_EQ(p.updatedAt, kNow);
         EXPECT_TRUE(p.originalFilePath.isEmpty());
         EXPECT_FALSE(p.scaleFactor);
         EXPECT_FALSE(p.pinned);
       }},
      {"old image key, no root id", R"({"projectName":"Old","imagePath":"/d/map_1.png"})",
       [](const SavedMapProject& p) {
         EXPECT_EQ(p.originalFilePath, QStringLiteral("/d/map_1.png"));
         // Without a root id the name stands in for it, which makes an old entry a project of its
         // own.
         EXPECT_EQ(p.rootId, QStringLiteral("Old"));
       }},
      {"nulls and wrong types", R"({"projectName":null,"pinned":"yes","updatedAt":1.5,"scaleFactor":"2","rootId":7})",
       [](const SavedMapProject& p) {
         EXPECT_EQ(p.projectName, QStringLiteral("Unnamed"));
         EXPECT_FALSE(p.pinned);
         // 1.5 is a number but not an integer, so it is refused instead of being cut to 1.
         EXPECT_EQ(p.updatedAt, kNow);
         EXPECT_FALSE(p.scaleFactor);
         // The number 7 is not converted to text. The fallback is the project name, which is
         // itself a default here.
         EXPECT_EQ(p.rootId, QStringLiteral("Unnamed"));
       }},
      {"a plot with a broken corner is dropped, the others kept",
       R"({"allPlots":[[{"dx":0,"dy":0},{"dx":1,"dy":0},{"dx":1,"dy":1}],[{"dx":0,"dy":0},{"dx":"x","dy":0},{"dx":1,"dy":1}]],
           "points":[{"dx":0,"dy":0},{"dy":1}],"scalePointA":{"dx":1}})",
       [](const SavedMapProject& p) {
         ASSERT_EQ(p.allPlots.size(), 1);
         EXPECT_EQ(p.allPlots[0], (Plot{{0, 0}, {1, 0}, {1, 1}}));
         // One point without dx discards the whole list; dropping just that corner would silently
         // change the outline.
         EXPECT_TRUE(p.points.isEmpty());
         EXPECT_FALSE(p.scalePointA);
       }},
      {"a time past 64 bits", R"({"updatedAt":18446744073709551615})",
       [](const SavedMapProject& p) { EXPECT_EQ(p.updatedAt, kNow); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto p = SavedMapProject::fromText(QString::fromUtf8(c.json), kNow);
    ASSERT_TRUE(p);
    c.check(*p);
  }
  // Valid JSON that is not an object is refused just like the cut-off text below.
  EXPECT_FALSE(SavedMapProject::fromText(QStringLiteral("[1]"), kNow));
  EXPECT_FALSE(SavedMapProject::fromText(QStringLiteral("{"), kNow));
}

// A layer saved in one window and opened in another lines up with the plan: its points sit on the
// same plan pixels and its sides measure the same.
TEST(SavedMapProjectForm, ReopenedInAnotherWindowSizeLinesUpWithThePlan) {
  const QSizeF plan(4000, 3000);
  const PlanFit small(plan, QSizeF(1000, 800));  // 0.25 canvas px per plan px, 50 px bands top and bottom
  // This window has another shape: its height now sets the scale, 1000 / 3000, where the width did
  // before. Copying canvas positions across would therefore miss the plan in both scale and
  // offset.
  const PlanFit large(plan, QSizeF(1920, 1000));
  const Plot onPlan{{400, 400}, {2400, 400}, {2400, 2000}, {400, 2000}};

  MapMeasureState s;
  // The measuring state works in canvas pixels, so plan positions are converted on the way in.
  s.loadLayer({small.toCanvas(onPlan)});
  s.placeScalePoint(true, small.toCanvas(QPointF(400, 400)));
  s.placeScalePoint(false, small.toCanvas(QPointF(2400, 400)));
  // The side is 2000 plan pixels long, which makes one plan pixel 0.05 ft.
  ASSERT_TRUE(s.applyScale(100));  // that side is 100 ft
  s.addWorkingPoint(small.toCanvas(QPointF(3000, 100)));

  SavedMapProject saved;
  saved.captureFrom(s, small);
  const auto stored = SavedMapProject::fromText(saved.toText(), kNow);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->allPlots[0], onPlan);  // plan pixels, not window pixels

  MapMeasureState reopened;
  // The scale has to be converted along with the points: 100 ft span 500 canvas pixels in the
  // small window and about 667 in the large one.
  stored->restoreInto(reopened, large);
  ASSERT_EQ(reopened.plots().size(), 1);
  const Plot back = large.toImage(reopened.plots()[0]);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(back[i].x(), onPlan[i].x(), 1e-9);
    EXPECT_NEAR(back[i].y(), onPlan[i].y(), 1e-9);
  }
  EXPECT_NEAR(reopened.measurement(0, 0)->currentFeet, 100, 1e-9);
  // The second side runs from y 400 to y 2000: 1600 plan pixels × 0.05 ft = 80 ft.
  EXPECT_NEAR(reopened.measurement(0, 1)->currentFeet, 80, 1e-9);
  EXPECT_NEAR(large.toImage(*reopened.scalePointB()).x(), 2400, 1e-9);
  EXPECT_TRUE(reopened.points().isEmpty());  // a layer with plots opens without its working points
  EXPECT_TRUE(reopened.undoStack().isEmpty());
}

TEST(SavedMapProjectList, FirstSaveStartsAProjectAndTheNextReplacesItKeepingItsPin) {
  SavedMapProjectList list = listOf({layer(QStringLiteral("Other"), QStringLiteral("5"), 1)});
  SavedMapProject record = layer({}, {}, 0);
  // No root id means a new project, and its id is the list's current time.
  const auto first = list.saveWithName(record, QStringLiteral("Farm"), std::nullopt);
  EXPECT_FALSE(first.replaced);
  EXPECT_EQ(first.rootId, QString::number(kNow));
  ASSERT_TRUE(list.togglePin(first.rootId, QStringLiteral("Farm")));

  record.allPlots.append(Plot{{1, 1}, {2, 1}, {2, 2}});
  // The root id and name now match a stored layer. Its place and its pin survive although the new
  // record is unpinned.
  const auto second = list.saveWithName(record, QStringLiteral("Farm"), first.rootId);
  EXPECT_TRUE(second.replaced);
  const QList<SavedMapProject> records = list.records();
  ASSERT_EQ(records.size(), 2);
  EXPECT_EQ(records[1].allPlots.size(), 2);
  EXPECT_TRUE(records[1].pinned);
}

// The name of a layer in another project never selects that layer for replacing.
TEST(SavedMapProjectList, SavingNeverOverwritesAnotherProjectsLayer) {
  const SavedMapProject theirs = layer(QStringLiteral("Survey"), QStringLiteral("5"), 1);
  SavedMapProjectList list = listOf({theirs, layer(QStringLiteral("Mine"), QStringLiteral("9"), 2)});
  SavedMapProject record = layer({}, {}, 0);
  record.originalFilePath = QStringLiteral("/docs/map_9.jpg");

  // Project 9 is open but has no layer called Survey, so the record is added to it; the match in
  // project 5 does not count.
  const auto inOpen = list.saveWithName(record, QStringLiteral("Survey"), QStringLiteral("9"));
  EXPECT_FALSE(inOpen.replaced);
  EXPECT_EQ(inOpen.rootId, QStringLiteral("9"));
  // Without an open project the save starts a new one, even though the name exists elsewhere.
  const auto fresh = list.saveWithName(record, QStringLiteral("Survey"), std::nullopt);
  EXPECT_FALSE(fresh.replaced);
  EXPECT_NE(fresh.rootId, QStringLiteral("5"));
  // Compares the stored text itself, so even a rewrite with equal values in another form would
  // show.
  EXPECT_EQ(list.texts()[0], theirs.toText());
  EXPECT_EQ(list.records().size(), 4);
}

TEST(SavedMapProjectList, NewRootIdsNeverCollide) {
  // An existing project already uses the current time as its id, so the new one moves on to the
  // next free number.
  SavedMapProjectList list = listOf({layer(QStringLiteral("A"), QString::number(kNow), 1)});
  EXPECT_EQ(list.saveWithName(layer({}, {}, 0), QStringLiteral("B"), std::nullopt).rootId, QString::number(kNow + 1));
}

TEST(SavedMapProjectList, OverwriteReplacesInPlaceOrAppendsUnpinned) {
  SavedMapProjectList list = listOf({layer(QStringLiteral("A"), QStringLiteral("1"), 1, true),
                                     layer(QStringLiteral("B"), QStringLiteral("1"), 2)});
  SavedMapProject renamed = layer(QStringLiteral("A2"), QStringLiteral("1"), 3);
  // The second argument is the name the layer was stored under. It is needed because the record
  // already carries the new name, A2, which matches nothing in the list.
  list.overwrite(renamed, QStringLiteral("A"));
  SavedMapProject fresh = layer(QStringLiteral("C"), QStringLiteral("1"), 4, true);
  // No stored layer matches C, so it is appended, and its own pin is dropped. Pins come from the
  // entry being replaced, and here there is none.
  list.overwrite(fresh);
  const auto records = list.records();
  EXPECT_EQ(names(records), (QStringList{"A2", "B", "C"}));
  EXPECT_TRUE(records[0].pinned);
  EXPECT_FALSE(records[2].pinned);
}

TEST(SavedMapProjectList, DefaultNameTakesTheFirstFreeNumber) {
  EXPECT_EQ(listOf({layer("Map_1", "1", 1), layer("Map_2", "2", 1)}).defaultProjectName(), QStringLiteral("Map_3"));
  // The lowest gap is filled; counting the entries would have given Map_2, which is taken.
  EXPECT_EQ(listOf({layer("Map_2", "2", 1)}).defaultProjectName(), QStringLiteral("Map_1"));
}

TEST(SavedMapProjectList, RenameRefusesBlankUnchangedAndTakenNames) {
  SavedMapProjectList list = listOf({layer("A", "1", 1, true), layer("B", "1", 2), layer("C", "2", 3)});
  EXPECT_FALSE(list.rename("1", "A", "   "));
  EXPECT_FALSE(list.rename("1", "A", "A"));
  EXPECT_FALSE(list.rename("1", "A", "B"));  // two layers of one project could no longer be told apart
  // Blanks around the name are trimmed before it is compared and stored.
  EXPECT_TRUE(list.rename("1", "A", " C "));  // a name in another project is fine
  const auto records = list.records();
  EXPECT_EQ(records[0].projectName, QStringLiteral("C"));
  // Renaming counts as an update: the layer had time 1 and now has the list's time.
  EXPECT_EQ(records[0].updatedAt, kNow);
  EXPECT_TRUE(records[0].pinned);
}

TEST(SavedMapProjectList, AnEntryWithoutRootIdIsAProjectOfItsOwn) {
  // Uses the old image key and has no root id, so the calls below address the project by its name.
  QStringList texts{QStringLiteral(R"({"projectName":"Legacy","imagePath":"/docs/map_1.jpg"})")};
  SavedMapProjectList list(texts, kNow);
  EXPECT_TRUE(list.togglePin("Legacy", "Legacy"));
  EXPECT_TRUE(list.records()[0].pinned);
  // The root id must be fixed at this moment. It was borrowed from the name, so a new name alone
  // would move the layer to another project.
  EXPECT_TRUE(list.rename("Legacy", "Legacy", "Renamed"));
  EXPECT_EQ(list.records()[0].rootId, QStringLiteral("Legacy"));  // the root id is now written out
  list.deleteProject("Legacy", "/docs");
  EXPECT_TRUE(list.texts().isEmpty());
}

TEST(SavedMapProjectList, DeletingGivesBackOnlyUnusedPlanCopiesInThePlanFolder) {
  SavedMapProject a = layer("A", "1", 1);
  a.originalFilePath = QStringLiteral("/docs/map_100.pdf");
  a.cachedImagePath = QStringLiteral("/docs/img_100.png");
  SavedMapProject b = layer("B", "1", 2);
  b.originalFilePath = a.originalFilePath;
  b.cachedImagePath = QStringLiteral("/docs/img_200.png");
  SavedMapProject other = layer("X", "2", 3);
  other.originalFilePath = QStringLiteral("/docs/map_300.jpg");
  other.cachedImagePath = other.originalFilePath;
  SavedMapProject hostile = layer("H", "3", 4);
  // Starts with the plan folder, but the ".." leads out of it, so comparing prefixes is not
  // enough.
  hostile.originalFilePath = QStringLiteral("/docs/../home/user/map_1.jpg");
  // Lies inside the folder but has neither the map_ nor the img_ form of a plan copy.
  hostile.cachedImagePath = QStringLiteral("/docs/notes.txt");
  const QString garbage = QStringLiteral("not json");

  SavedMapProjectList list = listOf({a, b, other, hostile});
  QStringList texts = list.texts();
  // An entry that cannot be parsed must outlive the deletions around it unchanged, and must not
  // shift which entry they hit.
  texts.insert(1, garbage);
  list = SavedMapProjectList(texts, kNow);

  EXPECT_EQ(list.deleteLayer("1", "B", "/docs"), QStringList{"/docs/img_200.png"});  // the PDF is still A's
  // With A gone nobody uses the PDF any more, so it is now handed back. The folder may end in a
  // slash or not.
  EXPECT_EQ(list.deleteProject("1", "/docs/"), (QStringList{"/docs/map_100.pdf", "/docs/img_100.png"}));
  // The layer itself is still removed from the list; just its file paths are held back.
  EXPECT_TRUE(list.deleteProject("3", "/docs").isEmpty());  // outside the folder or not a plan copy
  EXPECT_EQ(list.texts(), (QStringList{garbage, other.toText()}));
}

TEST(SavedMapProjectList, StartPageGroupsProjectsAndListsTheOldestLayerFirst) {
  const QList<SavedMapProject> records{
      layer("Old", "1", 100),       layer("Pinned", "1", 200, true), layer("Newest", "1", 300),
      layer("Single", "2", 250),    layer("Top", "3", 50, true),
  };
  // Two orders are at work: projects are ranked by their best layer, pinned before newer, and
  // layers inside a project run from oldest to newest. That is why Top with time 50 comes before
  // Single with 250.
  const auto groups = SavedMapProjectList::startPageGroups(records);
  ASSERT_EQ(groups.size(), 3);
  // Pinned layers come first, newer first: "Pinned" (200) brings its project before "Top" (50).
  EXPECT_EQ(names(groups[0]), (QStringList{"Old", "Pinned", "Newest"}));
  EXPECT_EQ(names(groups[1]), (QStringList{"Top"}));
  EXPECT_EQ(names(groups[2]), (QStringList{"Single"}));
}

TEST(SavedMapProjectList, TimeTextHasNoLeadingZerosButTwoDigitMinutes) {
  // Built as local time, so the expected text holds in whatever time zone the test runs.
  const QDateTime local(QDate(2025, 3, 5), QTime(9, 7));
  EXPECT_EQ(SavedMapProjectList::timeText(local.toMSecsSinceEpoch()), QString::fromUtf8("5/3/2025 \u2022 9:07"));
}

TEST(MapProjectStore, ASavedLayerIsInTheFileAfterFlush) {
  test::TempHome home;
  const QString path = home.file(QStringLiteral("preferences.json"));
  {
    // This store and its owner end with the block, so the second one below can get the layer only
    // from the file.
    platform::PreferenceStore preferences(path);
    MapProjectStore store(preferences, [] { return kNow; });
    SavedMapProjectList list = store.read();
    EXPECT_TRUE(list.texts().isEmpty());
    list.saveWithName(layer({}, {}, 0), QStringLiteral("Farm"), std::nullopt);
    // Writing changes the preferences in memory; flush() is what the test awaits before relying on
    // the file.
    ASSERT_TRUE(store.write(list));
    EXPECT_EQ(store.read().records().size(), 1);  // in memory at once
    EXPECT_TRUE(test::runTask(store.flush()));
  }
  platform::PreferenceStore again(path);
  const auto records = MapProjectStore(again, [] { return kNow; }).read().records();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].projectName, QStringLiteral("Farm"));
  EXPECT_EQ(records[0].rootId, QString::number(kNow));
}

}  // namespace
