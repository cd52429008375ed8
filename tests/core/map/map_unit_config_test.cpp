/*
 * Checks how unit tables turn into dropdown entries, default units and stored keys, and how drawn
 * plots are handed to partitioning and to the report. The two builders label a unit with its key
 * in capitals, so a mix-up of label and key shows. The hand-off tests pick plots by index and
 * expect either a polygon or a refusal, which then maps to a message for the user.
 */
#include <limits>

#include <gtest/gtest.h>

#include "core/map/map_hand_off.h"
#include "core/map/map_unit_config.h"

using namespace zemlora;
using Plot = geometry::Polygon;

namespace {

MeasuringUnitModel length(const char* key, double toFeet) {
  return MeasuringUnitModel{QString::fromLatin1(key), QString::fromLatin1(key).toUpper(), toFeet, false};
}

AreaUnitPtr area(const char* key) {
  return std::make_shared<const AreaUnitModel>(
      AreaUnitModel{QString::fromLatin1(key), QString::fromLatin1(key).toUpper(), std::nullopt, false});
}

TEST(MapUnitConfig, DropdownsListTheTablesUnitsWithTheirPins) {
  LocationUnitsRoot root;
  root.measuringUnits = {length("feet", 1), length("gaj", 3), length("meter", 3.28084)};
  // The pinned key "bigha" matches no length unit, so it adds no entry and the list stays at
  // three.
  const auto lengths = MapUnitConfig::lengthItems(&root, {QStringLiteral("gaj"), QStringLiteral("bigha")});
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_EQ(lengths[1].label, QStringLiteral("GAJ"));
  EXPECT_TRUE(lengths[1].pinned);
  EXPECT_FALSE(lengths[0].pinned);
  EXPECT_TRUE(MapUnitConfig::lengthItems(nullptr, {}).empty());  // tables not loaded yet

  // The null pointer in the middle is skipped, so three inputs give two items and biswa moves up
  // to index 1.
  const auto areas = MapUnitConfig::areaItems({area("bigha"), nullptr, area("biswa")}, {QStringLiteral("bigha")});
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_TRUE(areas[0].pinned);
  EXPECT_EQ(areas[1].label, QStringLiteral("BISWA"));
}

TEST(MapUnitConfig, DefaultsAndStoredKeys) {
  const auto none = MapUnitConfig::defaults(std::nullopt, {});
  EXPECT_FALSE(none.scaleUnit);
  EXPECT_FALSE(none.areaUnit);
  const auto keysOfNone = MapUnitConfig::keys(none);
  EXPECT_FALSE(keysOfNone.scaleUnitKey || keysOfNone.sideUnitKey || keysOfNone.areaUnitKey);

  // One length unit fills both the scale key and the side key, while the area key comes from the
  // first area unit in the list.
  const auto chosen = MapUnitConfig::defaults(length("gaj", 3), {area("bigha"), area("biswa")});
  const auto keys = MapUnitConfig::keys(chosen);
  EXPECT_EQ(keys.scaleUnitKey, QStringLiteral("gaj"));
  EXPECT_EQ(keys.sideUnitKey, QStringLiteral("gaj"));
  EXPECT_EQ(keys.areaUnitKey, QStringLiteral("bigha"));
}

TEST(MapHandOff, PartitionGetsTheSelectedPlotInFeetWithYUp) {
  const QList<Plot> plots{{{0, 0}, {10, 0}, {0, 10}}, {{0, 0}, {1, 1}}};
  const auto scaled = MapHandOff::partitionPolygon(plots, 0, 2.0);
  ASSERT_TRUE(std::holds_alternative<Plot>(scaled));
  // With factor 2 the corner (0, 10) becomes (0, -20), because y changes sign as well as size.
  EXPECT_EQ(std::get<Plot>(scaled), (Plot{{0, 0}, {20, 0}, {0, -20}}));
  EXPECT_EQ(std::get<Plot>(MapHandOff::partitionPolygon(plots, 0, std::nullopt)), (Plot{{0, 0}, {10, 0}, {0, -10}}));

  using R = MapHandOff::Refusal;
  EXPECT_EQ(std::get<R>(MapHandOff::partitionPolygon(plots, std::nullopt, 2.0)), R::NoPlotSelected);
  EXPECT_EQ(std::get<R>(MapHandOff::partitionPolygon(plots, 5, 2.0)), R::NoPlotSelected);
  EXPECT_EQ(std::get<R>(MapHandOff::partitionPolygon(plots, 1, 2.0)), R::InvalidPlot);
  // 1e308 is finite, but times 10 it overflows to infinity, so the scaled corners have to be
  // checked, not just the drawn ones.
  EXPECT_EQ(std::get<R>(MapHandOff::partitionPolygon({{{0, 0}, {1e308, 0}, {0, 1}}}, 0, 10.0)), R::InvalidPlot);
  EXPECT_EQ(MapHandOff::message(R::NoPlotSelected), QStringLiteral("Please select a plot first"));
  EXPECT_EQ(MapHandOff::message(R::InvalidPlot), QStringLiteral("Invalid plot"));
}

TEST(MapHandOff, ReportGetsThePickedPlotsInPickOrder) {
  const QList<Plot> plots{{{0, 0}}, {{1, 1}}, {{2, 2}}};
  // Index 7 has no plot and is left out without disturbing the order of the others.
  EXPECT_EQ(MapHandOff::reportPlots(plots, {2, 0, 7, 1}), (QList<Plot>{plots[2], plots[0], plots[1]}));
  EXPECT_EQ(MapHandOff::reportTitle(std::nullopt), QStringLiteral("Report"));
  EXPECT_EQ(MapHandOff::reportTitle(QStringLiteral("Farm")), QStringLiteral("Farm"));
}

}  // namespace
