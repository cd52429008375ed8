/*
 * Tests the map's small widgets on their own, without a screen, session or stored data. Each
 * widget is built on the stack, given its state through setters or its constructor, and then read
 * back through its accessors. Clicks and triggered menu actions are followed by signal spies,
 * because these widgets report a choice and leave acting on it to their owner. Accessible names
 * and descriptions are checked beside the visible text, so changing them breaks these tests.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QToolButton>

#include "core/map/map_screen_rules.h"
#include "ui/map/map_layer_bar.h"
#include "ui/map/map_layer_sheet.h"
#include "ui/map/map_progress_view.h"
#include "ui/map/map_project_card.h"
#include "ui/map/map_toolbar.h"
#include "ui/map/pdf_quality_bar.h"
#include "ui/map/scale_ring_button.h"

namespace zemlora {
namespace {

// Builds a minimal saved layer. The results share one rootId, so several of them look like layers
// of a single project.
SavedMapProject layer(const QString& name, qint64 updatedAt, bool pinned = false) {
  SavedMapProject p;
  p.projectName = name;
  p.rootId = QStringLiteral("7");
  p.updatedAt = updatedAt;
  p.pinned = pinned;
  return p;
}

TEST(PdfQualityBarTest, TheChosenLevelIsMarkedAndReportedAndNarrowWindowsScroll) {
  PdfQualityBar bar(3.0);
  ASSERT_EQ(bar.buttons().size(), 6);
  // The checked texts are gathered in a list so that a second marked button would fail the
  // comparison too.
  QStringList checked;
  for (QPushButton* b : bar.buttons())
    if (b->isChecked()) checked << b->text();
  EXPECT_EQ(checked, QStringList{"Medium"});
  QSignalSpy chosen(&bar, &PdfQualityBar::chosen);
  // The signal carries the label and then the numeric level, and the mark must move off Medium,
  // the button at index 2.
  bar.buttons()[4]->click();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.first()[0].toString(), "Ultra");
  EXPECT_EQ(chosen.first()[1].toDouble(), 5.0);
  EXPECT_TRUE(bar.buttons()[4]->isChecked());
  EXPECT_FALSE(bar.buttons()[2]->isChecked());
  EXPECT_EQ(bar.buttons()[4]->accessibleName(), "PDF quality Ultra");

  // Both sides of the limit are tried: a width of 400 still scrolls and 401 does not. At 1101 the
  // bar uses its taller height of 58 instead of 44.
  bar.fitWidth(400);
  EXPECT_TRUE(bar.isScrolling());
  EXPECT_EQ(bar.height(), 44);
  bar.fitWidth(401);
  EXPECT_FALSE(bar.isScrolling());
  bar.fitWidth(1101);
  EXPECT_EQ(bar.height(), 58);
}

TEST(MapLayerBarTest, OneChipPerLayerTheCurrentOneMarked) {
  MapLayerBar bar;
  // The second argument is the index of the current layer, so South is marked.
  bar.setLayers({"North", "South", "Well"}, 1);
  ASSERT_EQ(bar.chips().size(), 3);
  EXPECT_FALSE(bar.chips()[0]->isChecked());
  EXPECT_TRUE(bar.chips()[1]->isChecked());
  EXPECT_EQ(bar.chips()[2]->accessibleName(), "Layer Well");
  QSignalSpy chosen(&bar, &MapLayerBar::layerChosen);
  bar.chips()[2]->click();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.first().first().toInt(), 2);
  // A new list replaces the old chips instead of adding to them, leaving one and not four.
  bar.setLayers({"North"}, 0);
  EXPECT_EQ(bar.chips().size(), 1);
}

TEST(MapLayerBarTest, TheWheelScrollsAFullStripSidewaysWithinItsEnds) {
  MapLayerBar bar;
  QStringList names;
  // Thirty chips are far wider than the 300 pixels given below, so the strip has something to
  // scroll.
  for (int i = 1; i <= 30; ++i) names << QStringLiteral("Layer %1").arg(i);
  bar.setLayers(names, 0);
  bar.resize(300, 32);
  bar.show();
  // The scroll range is known only after layout, so events must run before the maximum is read.
  QApplication::processEvents();
  auto* strip = bar.findChild<QScrollArea*>();
  ASSERT_TRUE(strip);
  QScrollBar* sideways = strip->horizontalScrollBar();
  // Enough room that the first step of 120 is not cut short by the end of the strip.
  ASSERT_GT(sideways->maximum(), 240);
  // Sends a vertical wheel turn to the viewport, as a plain mouse would: an angle delta without a
  // pixel delta. A negative dy moves the strip towards its end.
  const auto turn = [&](int dy) {
    QWheelEvent wheel(QPointF(10, 10), strip->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(strip->viewport(), &wheel);
  };
  turn(-120);
  EXPECT_EQ(sideways->value(), 120);
  // From 120, a turn of 240 would reach −120, so the value has to stop at 0.
  turn(240);
  EXPECT_EQ(sideways->value(), 0);
  turn(-100000);
  EXPECT_EQ(sideways->value(), sideways->maximum());
}

TEST(MapToolbarTest, ShowsTheModesAndEveryControlHasAName) {
  MapToolbar toolbar;
  // The arguments are drawing, editing and the scale progress, in that order.
  toolbar.showModes(false, true, 0.5);
  EXPECT_TRUE(toolbar.editButton()->isChecked());
  EXPECT_EQ(toolbar.drawButton()->accessibleDescription(), "Off");
  EXPECT_EQ(toolbar.scaleButton()->progress(), 0.5);
  toolbar.showModes(true, false, 1);
  EXPECT_EQ(toolbar.drawButton()->accessibleDescription(), "On");
  EXPECT_FALSE(toolbar.editButton()->isChecked());
  // Searches all nested tool buttons, so a control added later without an accessible name fails
  // here.
  for (QToolButton* b : toolbar.findChildren<QToolButton*>()) EXPECT_FALSE(b->accessibleName().isEmpty());
  QSignalSpy scale(&toolbar, &MapToolbar::scalePressed);
  QSignalSpy clear(&toolbar, &MapToolbar::clearPressed);
  toolbar.scaleButton()->click();
  toolbar.clearButton()->click();
  EXPECT_EQ(scale.count(), 1);
  EXPECT_EQ(clear.count(), 1);
}

TEST(MapProgressViewTest, PercentAndStageFollowTheProgress) {
  MapProgressView view;
  // The percentage is cut off, not rounded: 29.9 shows as 29%.
  view.setProgress(0.299);
  EXPECT_EQ(view.percentText(), "29%");
  EXPECT_EQ(view.stageText(), "Reading PDF...");
  view.setProgress(0.85);
  EXPECT_EQ(view.percentText(), "85%");
  EXPECT_EQ(view.stageText(), "Almost Done...");
}

TEST(MapProjectCardTest, AProjectCardCountsItsLayersAndItsMenuActsOnTheLayer) {
  MapProjectCard card(layer("North", 1'700'000'000'000, true), 3);
  bool counted = false;
  for (QLabel* label : card.findChildren<QLabel*>()) counted |= label->text() == "3 layers";
  EXPECT_TRUE(counted);
  EXPECT_EQ(card.openButton()->accessibleName(), "North");
  EXPECT_TRUE(card.openButton()->accessibleDescription().contains("pinned"));
  QStringList entries;
  for (QAction* action : card.menu()->actions())
    if (!action->isSeparator()) entries << action->text();
  // The layer is pinned, so the menu offers Unpin.
  EXPECT_EQ(entries, (QStringList{"Open", "Rename", "Unpin", "Delete"}));
  QSignalSpy chosen(&card, &MapProjectCard::actionChosen);
  // This index counts separators as well, unlike the list above; it works because none comes
  // before Rename.
  card.menu()->actions()[1]->trigger();
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.first().first().value<MapProjectCard::Action>(), MapProjectCard::Action::Rename);

  card.setOpening(true, true);
  EXPECT_FALSE(card.isEnabled());
  EXPECT_EQ(card.openButton()->accessibleDescription(), "Opening");
  // Ending the opening state must bring back the full description, not just enable the card again.
  card.setOpening(false, false);
  EXPECT_TRUE(card.isEnabled());
  EXPECT_TRUE(card.openButton()->accessibleDescription().contains("3 layers"));
}

TEST(MapLayerSheetTest, ListsTheGroupInItsOrderAndAPressOpensThatLayer) {
  // The pinned layer sits in the middle and the newest comes last, so a sheet that sorted by pin
  // or by newest date would fail the checks below.
  const QList<SavedMapProject> group{layer("Oldest", 1), layer("Pinned", 2, true), layer("Newest", 3)};
  MapLayerSheet sheet(group);
  ASSERT_EQ(sheet.items().size(), 3);
  EXPECT_EQ(sheet.items()[1]->layer().projectName, "Pinned");
  QSignalSpy chosen(&sheet, &MapLayerSheet::actionChosen);
  sheet.items()[2]->openButton()->click();
  ASSERT_EQ(chosen.count(), 1);
  // The signal carries the layer first and the action second, so one connection can serve all the
  // items.
  EXPECT_EQ(chosen.first()[0].value<SavedMapProject>().projectName, "Newest");
  EXPECT_EQ(chosen.first()[1].value<MapProjectCard::Action>(), MapProjectCard::Action::Open);
  // The back button just asks for closing through a signal; the sheet's owner is the one to act on
  // it.
  QSignalSpy closing(&sheet, &MapLayerSheet::closeRequested);
  sheet.backButton()->click();
  EXPECT_EQ(closing.count(), 1);
}

}  // namespace
}  // namespace zemlora
