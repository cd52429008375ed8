/*
 * Drives the map's scale, name, delete and unit dialogs the way a user would, by typing, pressing
 * Return or clicking, and checks what they emit and whether they stay open. A dialog that gets
 * shown is made with new and put on the overlays of a ScreensEnv, and the tests do not delete it
 * themselves. Signal spies are attached before the action under test, because a spy records
 * nothing that was emitted earlier. Refused input must leave a dialog open and silent, so the user
 * can correct it in place.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "screens_fixture.h"
#include "ui/kit/custom_dropdown.h"
#include "ui/map/map_delete_dialog.h"
#include "ui/map/map_name_dialog.h"
#include "ui/map/map_unit_config_dialog.h"
#include "ui/map/scale_input_dialog.h"

namespace zemlora {
namespace {

using test::ScreensEnv;

TEST(ScaleInputDialogTest, OnlyAFinitePositiveDistanceIsAppliedAndClosesTheDialog) {
  ScreensEnv env;
  // One input and its outcome; an empty applied means the text must be refused.
  struct Case {
    const char* text;
    std::optional<double> applied;
  };
  for (const Case& c : {Case{"", std::nullopt}, Case{"abc", std::nullopt}, Case{"0", std::nullopt},
                        Case{"-3", std::nullopt}, Case{"inf", std::nullopt}, Case{"12.5", 12.5}, Case{" 7 ", 7.0}}) {
    auto* dialog = new ScaleInputDialog(std::nullopt, QStringLiteral("ft"));
    dialog->showOn(*env.overlays, false);
    QSignalSpy applied(dialog, &ScaleInputDialog::applied);
    dialog->field()->setText(QString::fromLatin1(c.text));
    QTest::keyClick(dialog->field(), Qt::Key_Return);
    if (c.applied) {
      // Asserted, since the next line takes the first recorded signal and there must be one.
      ASSERT_EQ(applied.count(), 1) << c.text;
      EXPECT_DOUBLE_EQ(applied.first().first().toDouble(), *c.applied);
      EXPECT_FALSE(dialog->isOpen());
    } else {
      EXPECT_EQ(applied.count(), 0) << c.text;
      EXPECT_TRUE(dialog->isOpen()) << c.text;
      dialog->cancelButton()->click();
      EXPECT_EQ(applied.count(), 0);
    }
    // Lets work queued by this round run before the next dialog goes onto the same overlays.
    QApplication::processEvents();
  }
}

TEST(ScaleInputDialogTest, OpensWithTheLastDistanceAndNamesTheUnit) {
  // These two dialogs are never shown, so they can live on the stack; construction alone must fill
  // the field and its accessible name. The number 100.0 keeps one decimal, while no distance
  // leaves the field empty.
  ScaleInputDialog withDistance(100.0, QStringLiteral("Meter"));
  EXPECT_EQ(withDistance.field()->text(), "100.0");
  EXPECT_EQ(withDistance.field()->accessibleName(), "Distance (in Meter)");
  EXPECT_EQ(withDistance.title()->text(), "Enter Actual Distance");
  ScaleInputDialog fresh(std::nullopt, QStringLiteral("ft"));
  EXPECT_TRUE(fresh.field()->text().isEmpty());
  EXPECT_EQ(fresh.field()->accessibleName(), "Distance (in ft)");
}

TEST(MapNameDialogTest, ABlankNameIsRefusedAndANameIsHandedOverTrimmed) {
  ScreensEnv env;
  auto* dialog = new MapNameDialog(QStringLiteral("Save Project"), QStringLiteral("Project Name"), QStringLiteral("Map_1"));
  dialog->showOn(*env.overlays, false);
  QSignalSpy accepted(dialog, &MapNameDialog::accepted);
  EXPECT_EQ(dialog->field()->text(), "Map_1");
  // Blanks trim to nothing, so this counts as no name. The dialog stays open and the same field is
  // used for the valid attempt below.
  dialog->field()->setText(QStringLiteral("   "));
  dialog->saveButton()->click();
  EXPECT_EQ(accepted.count(), 0);
  EXPECT_TRUE(dialog->isOpen());
  dialog->field()->setText(QStringLiteral("  North  "));
  QTest::keyClick(dialog->field(), Qt::Key_Return);
  ASSERT_EQ(accepted.count(), 1);
  EXPECT_EQ(accepted.first().first().toString(), "North");
  EXPECT_FALSE(dialog->isOpen());
}

TEST(MapDeleteDialogTest, OnlyDeleteConfirms) {
  ScreensEnv env;
  auto* dialog = new MapDeleteDialog(MapDeleteDialog::What::Layer);
  dialog->showOn(*env.overlays, false);
  EXPECT_EQ(dialog->title()->text(), "Delete Layer");
  QSignalSpy confirmed(dialog, &MapDeleteDialog::confirmed);
  dialog->cancelButton()->click();
  EXPECT_EQ(confirmed.count(), 0);
  EXPECT_FALSE(dialog->isOpen());

  // The first dialog is closed by now, so the confirming path needs one of its own.
  auto* project = new MapDeleteDialog(MapDeleteDialog::What::Project);
  project->showOn(*env.overlays, false);
  QSignalSpy projectConfirmed(project, &MapDeleteDialog::confirmed);
  project->deleteButton()->click();
  EXPECT_EQ(projectConfirmed.count(), 1);
}

TEST(MapUnitConfigDialogTest, OffersTheTablesUnitsWithPinsAndAppliesAChoiceAtOnce) {
  ScreensEnv env;
  // Pinned before the dialog is built; the pin expected on the Meter tile further down depends on
  // it.
  ASSERT_TRUE(env.provider().togglePin(QStringLiteral("m")));
  MapUnitConfig::MapUnits units;
  units.scaleUnit = env.provider().getMeasuringUnitByKey(QStringLiteral("ft"));
  auto* dialog = new MapUnitConfigDialog(env.provider(), units);
  dialog->showOn(*env.overlays, true);
  EXPECT_EQ(dialog->scaleUnit()->value(), "ft");
  // Just scaleUnit was filled in, so the side dropdown must start without a value instead of
  // falling back to a default.
  EXPECT_FALSE(dialog->sideUnit()->value().has_value());
  EXPECT_EQ(dialog->scaleUnit()->label(), "Scale Unit");
  EXPECT_EQ(dialog->sideUnit()->label(), "Side Measurement Unit");
  EXPECT_EQ(dialog->areaUnit()->label(), "Area Display Unit");

  QSignalSpy changed(dialog, &MapUnitConfigDialog::unitsChanged);
  env.overlays->showDialog(dialog, true);
  dialog->sideUnit()->open();
  ASSERT_TRUE(dialog->sideUnit()->listPanel());
  QPushButton* meter = nullptr;
  QStringList texts;
  // Collects the tile texts for the failure message while looking for Meter; if several tiles
  // match, the last one is kept.
  for (QPushButton* tile : dialog->sideUnit()->listPanel()->findChildren<QPushButton*>()) {
    texts << tile->text();
    if (tile->text().contains("Meter")) meter = tile;
  }
  ASSERT_TRUE(meter) << texts.join("|").toStdString();
  EXPECT_TRUE(meter->text().startsWith(QString::fromUtf8("\xF0\x9F\x93\x8C"))) << "a pinned unit shows its pin";
  meter->click();
  ASSERT_EQ(changed.count(), 1);
  // The optional is asserted before the next line dereferences it.
  ASSERT_TRUE(dialog->units().sideUnit);
  EXPECT_EQ(dialog->units().sideUnit->key, "m");
  EXPECT_EQ(dialog->units().scaleUnit->key, "ft") << "the other units stay";
}

}  // namespace
}  // namespace zemlora
