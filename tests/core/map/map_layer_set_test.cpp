/*
 * Tests how several named layers share one measure state. The state holds the plots being edited;
 * switchTo puts them back into the layer being left and loads those of the target. savedAs names,
 * adds or updates a layer from the same state, and fromStored builds the set from stored records.
 */
#include <gtest/gtest.h>

#include "core/map/map_layer_set.h"
#include "core/map/map_measure_state.h"
#include "core/map/plan_fit.h"

using namespace zemlora;
using Plot = geometry::Polygon;

namespace {

const Plot kA{{0, 0}, {10, 0}, {10, 10}};
const Plot kB{{20, 20}, {30, 20}, {30, 30}};

QStringList names(const MapLayerSet& set) {
  QStringList out;
  for (const MapLayer& layer : set.layers()) out << layer.name;
  return out;
}

TEST(MapLayers, EachLayerKeepsItsPlotsAcrossSwitchesAndASwitchEmptiesTheHistory) {
  MapMeasureState state;
  state.loadLayer({kA});
  MapLayerSet set;
  EXPECT_EQ(names(set), QStringList{"Layer 1"});
  set.savedAs(QStringLiteral("North"), false, state);  // a fresh import's first save names its layer
  set.savedAs(QStringLiteral("South"), true, state);   // a new name adds a layer with the plots
  EXPECT_EQ(names(set), (QStringList{"North", "South"}));
  EXPECT_EQ(set.currentIndex(), 1);

  // South started with a copy of kA, so the plot closed here becomes its second, at index 1.
  for (const QPointF& p : kB) state.addWorkingPoint(p);
  state.closePlot();
  state.selectPlot(1, 0);
  ASSERT_TRUE(set.switchTo(0, state));
  EXPECT_EQ(state.plots(), QList<Plot>{kA});
  EXPECT_TRUE(state.undoStack().isEmpty());
  EXPECT_FALSE(state.selectedPlotIndex());
  EXPECT_FALSE(state.undo());  // nothing recorded on South can touch North

  ASSERT_TRUE(set.switchTo(1, state));
  EXPECT_EQ(state.plots(), (QList<Plot>{kA, kB}));
  // Only indexes 0 and 1 exist; a refused switch leaves the current layer as it was.
  EXPECT_FALSE(set.switchTo(2, state));
  EXPECT_EQ(set.currentIndex(), 1);
}

TEST(MapLayers, SavingUnderAnExistingLayerNameUpdatesThatLayer) {
  MapMeasureState state;
  state.loadLayer({kA});
  MapLayerSet set;
  set.savedAs(QStringLiteral("North"), false, state);
  set.savedAs(QStringLiteral("South"), true, state);
  // Replaces the plots while South is current, so the save below affects both layers.
  state.loadLayer({kB});
  set.savedAs(QStringLiteral("North"), true, state);
  EXPECT_EQ(set.currentIndex(), 0);
  EXPECT_EQ(set.layers()[0].plots, QList<Plot>{kB});
  EXPECT_EQ(set.layers()[1].plots, QList<Plot>{kB});  // South was shown with these plots when saved
}

TEST(MapLayers, OpenedFromTheStoreInStoredOrderShowingTheOpenedLayer) {
  const PlanFit fit(QSizeF(200, 100), QSizeF(400, 200));  // canvas = 2 × plan
  SavedMapProject one, two, other;
  one.projectName = QStringLiteral("One");
  one.rootId = QStringLiteral("7");
  one.allPlots = {kA};
  two = one;
  two.projectName = QStringLiteral("Two");
  two.allPlots = {kB};
  other = one;
  // Shares its name with the first record but not its root id, and only the root id decides which
  // records become layers of the opened project.
  other.rootId = QStringLiteral("8");
  const MapLayerSet set = MapLayerSet::fromStored({one, other, two}, two, fit);
  EXPECT_EQ(names(set), (QStringList{"One", "Two"}));
  EXPECT_EQ(set.currentIndex(), 1);
  EXPECT_EQ(set.current().plots, QList<Plot>{fit.toCanvas(kB)});
  // Stored points are in plan pixels, so the second corner of kA, (10, 0), doubles to (20, 0) on
  // the canvas.
  EXPECT_EQ(set.layers()[0].plots[0][1], QPointF(20, 0));
}

}  // namespace
