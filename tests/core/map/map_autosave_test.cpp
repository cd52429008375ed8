/*
 * Tests the delayed saving of an edited map layer. schedule keeps the newest version of one layer,
 * which reaches the store when the delay ends, when flush is called, when a different layer is
 * scheduled or when the autosave is destroyed. Results are read back through the store, not from
 * the autosave.
 */
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/map/map_autosave.h"
#include "core/map/map_project_store.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using namespace zemlora;
using Plot = geometry::Polygon;

namespace {

// All layers made here belong to project 42, and the number of plots tells which edit was stored.
SavedMapProject layer(const QString& name, int plots) {
  SavedMapProject p;
  p.projectName = name;
  p.rootId = QStringLiteral("42");
  p.originalFilePath = QStringLiteral("/docs/map_42.jpg");
  for (int i = 0; i < plots; ++i) p.allPlots.append(Plot{{0, 0}, {10.0 + i, 0}, {0, 10}});
  return p;
}

class MapAutosaveTest : public ::testing::Test {
protected:
  test::TempHome home;
  platform::PreferenceStore preferences{home.file(QStringLiteral("preferences.json"))};
  // Declared before the store, whose callback reads it. It stands still, so updatedAt can be
  // compared exactly.
  qint64 clock = 1000;
  MapProjectStore store{preferences, [this] { return clock; }};

  // Returns -1 when no such layer is stored, which keeps that case apart from a stored layer
  // without plots.
  int plotsOf(const QString& name) const {
    for (const SavedMapProject& p : store.read().records())
      if (p.projectName == name) return static_cast<int>(p.allPlots.size());
    return -1;
  }
};

TEST_F(MapAutosaveTest, WritesTheLastEditOnceAfterTheDelay) {
  MapAutosave autosave(store);
  QSignalSpy saved(&autosave, &MapAutosave::saved);
  EXPECT_TRUE(autosave.schedule(layer(QStringLiteral("North"), 1)));
  EXPECT_TRUE(autosave.schedule(layer(QStringLiteral("North"), 2)));
  EXPECT_EQ(plotsOf(QStringLiteral("North")), -1);
  // The wait runs the event loop and returns at the signal; 10000 ms is only the upper limit.
  ASSERT_TRUE(saved.wait(10000));
  EXPECT_EQ(saved.count(), 1);
  EXPECT_EQ(plotsOf(QStringLiteral("North")), 2);
  EXPECT_EQ(store.read().records()[0].updatedAt, 1000);
  EXPECT_FALSE(autosave.isPending());
}

TEST_F(MapAutosaveTest, ALayerWithoutNameProjectOrPlanIsNotScheduled) {
  MapAutosave autosave(store);
  // Blanks one of the three fields per round, so each is shown to be required by itself.
  for (auto blank : {&SavedMapProject::projectName, &SavedMapProject::rootId, &SavedMapProject::originalFilePath}) {
    SavedMapProject p = layer(QStringLiteral("North"), 1);
    p.*blank = QString();
    EXPECT_FALSE(autosave.schedule(p));
  }
  EXPECT_FALSE(autosave.isPending());
}

// A switch to another layer within the delay must not lose the last edit of the layer left.
TEST_F(MapAutosaveTest, ALayerSwitchWritesThePendingLayerFirst) {
  MapAutosave autosave(store);
  autosave.schedule(layer(QStringLiteral("North"), 3));
  autosave.schedule(layer(QStringLiteral("South"), 1));
  EXPECT_EQ(plotsOf(QStringLiteral("North")), 3);
  EXPECT_TRUE(autosave.isPending());
  EXPECT_TRUE(autosave.flush());  // leaving the screen
  EXPECT_EQ(plotsOf(QStringLiteral("South")), 1);
  // Nothing is pending after the first flush, so there is nothing to write.
  EXPECT_FALSE(autosave.flush());
}

TEST_F(MapAutosaveTest, APendingLayerIsWrittenWhenTheAutosaveGoesAndKeepsItsPin) {
  SavedMapProjectList list = store.read();
  SavedMapProject pinned = layer(QStringLiteral("North"), 1);
  pinned.pinned = true;
  list.overwrite(pinned);
  list.togglePin(QStringLiteral("42"), QStringLiteral("North"));  // appended unpinned; pinned by the user
  store.write(list);
  {
    // The block ends the autosave's life while the edit is still pending. The scheduled layer is
    // not pinned, so the pin checked below must come from the stored record.
    MapAutosave autosave(store);
    autosave.schedule(layer(QStringLiteral("North"), 4));
  }
  const auto records = store.read().records();
  ASSERT_EQ(records.size(), 1);
  EXPECT_EQ(records[0].allPlots.size(), 4);
  EXPECT_TRUE(records[0].pinned);
}

}  // namespace
