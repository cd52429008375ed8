/*
 * Runs the map screen from plan import through scaling, drawing, saving, switching layers and
 * handing plots to other screens, with a fake file selector in place of the system's file dialog.
 * The fixture's helpers carry the usual order: open the screen, import a plan, set the scale,
 * draw, save. Plots and scale points are put straight into the session's state, while saving and
 * scaling pass through the real dialogs found among the overlay entries. Persistence is checked by
 * reading the preferences again through a separate store, not by asking the screen. Screen
 * pointers stay usable just until the navigator pops the screen.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>

#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/map/map_project_store.h"
#include "ui/kit/app_bar.h"
#include "core/map/plan_pyramid.h"
#include "platform/preference_store.h"
#include "screens_fixture.h"
#include "terrawick/plugins/file_selector.h"
#include "terrawick/plugins/pdf_render.h"
#include "core/partition/batwara_project.h"
#include "ui/partition/auto_cad_batwara_screen.h"
#include "ui/reports/advance_report_input_screen.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_layer_bar.h"
#include "ui/map/map_measure_screen.h"
#include "ui/map/map_name_dialog.h"
#include "ui/map/map_project_card.h"
#include "ui/map/pdf_quality_bar.h"
#include "ui/map/scale_input_dialog.h"

namespace zemlora {
namespace {

using test::ScreensEnv;
using Plot = geometry::Polygon;

// Hands out the file a test chose, or nothing (the user cancelled).
class FakeFileSelector : public terrawick::plugins::FileSelector {
public:
  // Has no co_await, so the answer is ready without suspending. Since a copy is returned, chosen
  // keeps its path and a later import in the same test gets the same file.
  QCoro::Task<std::optional<QString>> openFile(QList<terrawick::plugins::FileTypeGroup> groups) override {
    asked = groups;
    std::optional<QString> copy = chosen;  // co_return moves from what it is given
    co_return copy;
  }
  std::optional<QString> chosen;
  // The type groups of the latest request; a new request replaces the list, so its size counts
  // groups and not requests.
  QList<terrawick::plugins::FileTypeGroup> asked;
};

// A plan a test can measure: 800 × 600 pixels of light ground with a grid, so a lined-up plot can
// be seen in a screenshot.
QString writePlan(const QString& path) {
  QImage image(800, 600, QImage::Format_RGB32);
  image.fill(QColor(0xF5, 0xF0, 0xE1));
  QPainter painter(&image);
  painter.setPen(QColor(0x90, 0x90, 0x90));
  // Lines stand 50 pixels apart, from 0 to 750 across and from 0 to 550 down, so plot corners at
  // multiples of 50 fall on the grid when the plan is seen unscaled.
  for (int x = 0; x < 800; x += 50) painter.drawLine(x, 0, x, 600);
  for (int y = 0; y < 600; y += 50) painter.drawLine(0, y, 800, y);
  // Painting has to end before the image is saved, so that the painter no longer holds it.
  painter.end();
  image.save(path);
  return path;
}

// Gives each test a new environment whose plugin lookup answers with the fake selector and a plan
// file ready to be chosen. The helpers that use ASSERT macros return void because those macros
// need it, and a failed one leaves just the helper: the failure is recorded, but the calling test
// runs on.
class MapScreenTest : public ::testing::Test {
protected:
  MapScreenTest()
      : env({}, platform::PluginDirectory([this](const char* name) -> terrawick::plugins::Plugin* {
              // The names are compared by content through QByteArray; comparing the two char
              // pointers would test addresses. Any other plugin name gets null.
              return QByteArray(name) == terrawick::plugins::FileSelector::kRegistrarName ? &files : nullptr;
            })) {
    // A known starting size, which the reopening test later changes on purpose.
    env.window.resize(1280, 720);
    files.chosen = writePlan(env.home.file(QStringLiteral("plan.png")));
  }

  // Events are processed once so that pending show and layout work is done before a test reads
  // visibility or the plan's fit. The pointer dangles once the navigator has popped and deleted
  // the screen.
  MapMeasureScreen* open() {
    auto* screen = env.open<MapMeasureScreen>();
    QApplication::processEvents();
    return screen;
  }
  // Runs the import to its end and reports whether the screen reached measuring, so a test can
  // assert both in one line.
  static bool imported(MapMeasureScreen* screen) {
    test::runTask(screen->importPlan());
    return screen->isMeasuring();
  }
  // Returns the text of the first snack bar among the entries, or an empty string when there is
  // none. The content must be a QLabel, as the cast result is used without a check.
  QString snackBar() const {
    for (OverlayEntry* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  // Finds the first overlay content of the requested type. Closing entries are skipped because a
  // dismissed dialog may still be listed, and a test would then act on the old one. Null means
  // none is open, so callers assert the result or expect its absence.
  template <typename Dialog>
  Dialog* dialog() const {
    for (OverlayEntry* entry : env.overlays->entries())
      if (auto* d = qobject_cast<Dialog*>(entry->content()); d && !entry->isClosing()) return d;
    return nullptr;
  }
  // Places the scale points 100 canvas pixels apart and applies `feet` through the Scale button.
  void setScale(MapMeasureScreen* screen, double feet) {
    // The scale factor is feet per canvas pixel: 50 feet over the 100 pixels between these points
    // gives 0.5.
    MapMeasureState& state = screen->session().state();
    state.placeScalePoint(true, {100, 100});
    state.placeScalePoint(false, {200, 100});
    screen->pressScale();
    auto* scale = dialog<ScaleInputDialog>();
    ASSERT_TRUE(scale);
    scale->field()->setText(QString::number(feet));
    ASSERT_TRUE(scale->apply());
  }
  // Adds the corners directly to the state, without mouse events, so the canvas has to be
  // refreshed by hand afterwards. Closing needs no repeat of the first corner.
  static void draw(MapMeasureScreen* screen, const Plot& plot) {
    MapMeasureState& state = screen->session().state();
    for (const QPointF& p : plot) ASSERT_TRUE(state.addWorkingPoint(p));
    ASSERT_TRUE(state.closePlot());
    screen->canvas()->refresh();
  }
  void save(MapMeasureScreen* screen, const QString& name) {
    screen->showSaveDialog();
    auto* named = dialog<MapNameDialog>();
    ASSERT_TRUE(named);
    named->field()->setText(name);
    ASSERT_TRUE(named->accept());
  }
  // Builds a new store over the same preferences, so a test sees what was really persisted and not
  // what the open session holds in memory.
  QList<SavedMapProject> stored() {
    return MapProjectStore(env.context->preferences(), [] { return qint64(1); }).read().records();
  }

  // Must stay declared before env: members are built in this order and destroyed in reverse, so
  // the selector exists for as long as env can ask for it through the lambda.
  FakeFileSelector files;
  ScreensEnv env;
};

// Sides of 100 canvas pixels, which is 50 feet at the 0.5 scale the tests use. The triangle starts
// at x = 450, right of the square's edge at 400, so the two do not overlap.
const Plot kSquare{{300, 200}, {400, 200}, {400, 300}, {300, 300}};
const Plot kTriangle{{450, 200}, {550, 200}, {450, 300}};

TEST_F(MapScreenTest, TheStartPageSaysWhenNothingIsSavedAndTheQualityChoiceIsKept) {
  auto* screen = open();
  EXPECT_FALSE(screen->isMeasuring());
  EXPECT_TRUE(screen->emptyText()->isVisible());
  EXPECT_TRUE(screen->qualityBar()->isVisible());
  EXPECT_TRUE(screen->uploadButton()->isVisible());
  EXPECT_FALSE(screen->saveButton()->isVisible());
  // The fifth button is Ultra, stored as the level 5.0.
  screen->qualityBar()->buttons()[4]->click();
  EXPECT_EQ(snackBar(), "Quality: Ultra selected");
  EXPECT_EQ(env.context->preferences().getDouble("pdf_quality"), 5.0);
  // The second screen is a new object, so it can know the level just from the preferences.
  env.navigator->pop();
  auto* again = open();
  EXPECT_EQ(again->pdfQuality(), 5.0);
  EXPECT_TRUE(again->qualityBar()->buttons()[4]->isChecked());
}

TEST_F(MapScreenTest, AnImportStartsScalingAndDrawingWaitsForTheScale) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  // One type group was offered to the selector.
  ASSERT_EQ(files.asked.size(), 1);
  EXPECT_EQ(files.asked[0].label, "files");
  // Importing alone turns on the picking of scale points; drawing stays off until a scale factor
  // exists.
  EXPECT_TRUE(screen->modes().scalePicking);
  EXPECT_FALSE(screen->modes().drawing);
  EXPECT_TRUE(screen->layerBar()->isVisible());
  ASSERT_EQ(screen->layerBar()->chips().size(), 1);
  EXPECT_EQ(screen->layerBar()->chips()[0]->text(), "Layer 1");

  screen->toggleDrawing();
  EXPECT_EQ(snackBar(), QString::fromUtf8("\xE2\x9A\xA0\xEF\xB8\x8F Please Complete Scaling first \xF0\x9F\x93\x8F"));
  EXPECT_FALSE(screen->modes().drawing);

  // Both points at one place give no scale: the dialog is not even asked.
  MapMeasureState& state = screen->session().state();
  state.placeScalePoint(true, {100, 100});
  state.placeScalePoint(false, {100, 100});
  screen->pressScale();
  EXPECT_FALSE(dialog<ScaleInputDialog>());
  EXPECT_FALSE(state.scaleFactor());

  setScale(screen, 50);
  // Asserted before the dereference below, which would be undefined on an empty optional.
  ASSERT_TRUE(state.scaleFactor());
  EXPECT_DOUBLE_EQ(*state.scaleFactor(), 0.5);
  EXPECT_FALSE(screen->modes().scalePicking);
  EXPECT_FALSE(screen->modes().scaling);
  EXPECT_TRUE(screen->modes().drawing) << "the first scale switches drawing on";
}

TEST_F(MapScreenTest, ASecondImportWhileOneRunsIsRefusedAndTold) {
  auto* screen = open();
  auto first = screen->importPlan();  // now copying and decoding in the background
  // The call has already run up to its first suspension, so the busy flag is set before the second
  // import begins.
  ASSERT_TRUE(screen->isImporting());
  test::runTask(screen->importPlan());
  EXPECT_EQ(snackBar(), "A plan is being imported already");
  EXPECT_EQ(files.asked.size(), 1) << "the second import asks for no file";
  // The first task is moved in and run to its end, which also proves that the refused second
  // import did not disturb it.
  test::runTask(std::move(first));
  EXPECT_TRUE(screen->isMeasuring());
}

TEST_F(MapScreenTest, SavedProjectReopensInAnotherWindowSizeLinedUpWithItsPlan) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  setScale(screen, 50);
  draw(screen, kSquare);
  save(screen, QStringLiteral("Field"));
  EXPECT_EQ(snackBar(), "New Project Saved");
  EXPECT_EQ(screen->layerBar()->chips()[0]->text(), "Field");
  // Taken before the screen is left, since the fit belongs to the canvas at its current size.
  const PlanFit before = screen->canvas()->planFit();
  // The corners are remembered in plan pixels because those do not depend on the window, whereas
  // canvas coordinates change with the fit.
  Plot planPixels;
  for (const QPointF& p : kSquare) planPixels << before.toImage(p);

  screen->back();
  EXPECT_FALSE(screen->isMeasuring());
  ASSERT_EQ(screen->projectCards().size(), 1);
  // Resized while the start page is showing, so the layer is reopened on a canvas of another size
  // and its stored points have to be converted.
  env.window.resize(1920, 1080);
  QApplication::processEvents();
  test::runTask(screen->openLayer(screen->projectCards().first()->layer()));
  ASSERT_TRUE(screen->isMeasuring());
  const MapMeasureState& state = screen->session().state();
  ASSERT_EQ(state.plots().size(), 1);
  const PlanFit after = screen->canvas()->planFit();
  // Canvas points from the new fit are mapped back to plan pixels and must land where they were
  // drawn; the tolerance allows for rounding in the two conversions.
  for (int i = 0; i < planPixels.size(); ++i) {
    const QPointF p = after.toImage(state.plots()[0][i]);
    EXPECT_NEAR(p.x(), planPixels[i].x(), 1e-6);
    EXPECT_NEAR(p.y(), planPixels[i].y(), 1e-6);
  }
  // The plot keeps its size in feet: 100 canvas pixels at 0.5 ft then, whatever the canvas now.
  const double side = geometry::distance(state.plots()[0][0], state.plots()[0][1]) * *state.scaleFactor();
  // Points and factor have to change in opposite proportion. If the side now measured 150 canvas
  // pixels, for example, the factor would have to be 1/3 to give 50 feet again.
  EXPECT_NEAR(side, 50, 1e-9);
}

TEST_F(MapScreenTest, EachLayerKeepsItsPlotsAndAnEditIsStoredWhenTheLayerIsLeft) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  setScale(screen, 50);
  save(screen, QStringLiteral("North"));
  // Saving under a second name adds a layer and makes it current, while the first save named the
  // layer that the import had created. That leaves two chips, with South active.
  save(screen, QStringLiteral("South"));
  ASSERT_EQ(screen->layerBar()->chips().size(), 2);
  draw(screen, kTriangle);
  // Leaves a delayed save pending; switching layers must write it out first, or South would lose
  // its triangle.
  screen->session().autosave();
  screen->layerBar()->chips()[0]->click();  // at once, before the autosave's delay
  EXPECT_TRUE(screen->session().state().plots().isEmpty());
  EXPECT_EQ(screen->session().projectName(), "North");
  for (const SavedMapProject& layer : stored()) {
    if (layer.projectName == "South") {
      EXPECT_EQ(layer.allPlots.size(), 1);
    }
  }
  // Drawn on North with no autosave call, so leaving the layer must keep the square by itself. The
  // two switches below then show that neither layer took over the other's plot.
  draw(screen, kSquare);
  screen->layerBar()->chips()[1]->click();
  ASSERT_EQ(screen->session().state().plots().size(), 1);
  EXPECT_EQ(screen->session().state().plots()[0], kTriangle);
  screen->layerBar()->chips()[0]->click();
  ASSERT_EQ(screen->session().state().plots().size(), 1);
  EXPECT_EQ(screen->session().state().plots()[0], kSquare);
}

TEST_F(MapScreenTest, PlotsGoToThePartitionEditorAndTheReportOnlyWhenChosen) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  setScale(screen, 50);
  draw(screen, kSquare);
  draw(screen, kTriangle);
  // Makes sure nothing is selected, whatever drawing the plots left behind.
  screen->session().state().clearSelection();
  screen->handOffToPartition();
  EXPECT_EQ(snackBar(), "Please select a plot first");
  EXPECT_EQ(env.navigator->top(), screen);
  // Index 1 is the triangle, the second plot drawn.
  ASSERT_TRUE(screen->session().state().selectPlot(1));
  screen->handOffToPartition();
  auto* editor = qobject_cast<AutoCadBatwaraScreen*>(env.navigator->top());
  ASSERT_TRUE(editor);
  // Feet with y up: each canvas point (x, y) becomes (x·s, −y·s) at 0.5 ft per pixel.
  const QList<QPointF> feet{{225, -100}, {275, -100}, {225, -150}};
  // The first corner (450, 200) gives 450 × 0.5 = 225 and −200 × 0.5 = −100. Corner order is kept
  // and the first corner is not repeated at the end.
  EXPECT_EQ(editor->project()->polygon, feet);
  env.navigator->pop();

  // Entering multi-select drops the single selection, and the report button stays hidden until a
  // plot is picked.
  screen->startMultiSelect();
  EXPECT_TRUE(screen->modes().multiSelect);
  EXPECT_FALSE(screen->session().state().selectedPlotIndex());
  EXPECT_FALSE(screen->reportButton()->isVisible());
  // Picked against the drawing order, so the expected list further down can tell pick order from
  // index order.
  screen->session().state().togglePlotPick(1);
  screen->session().state().togglePlotPick(0);
  screen->canvas()->refresh();
  // The picks went straight into the state, so the canvas's signal is emitted by hand to make the
  // screen update its report button.
  emit screen->canvas()->selectionChanged();
  EXPECT_TRUE(screen->reportButton()->isVisible());
  screen->reportButton()->click();
  auto* form = qobject_cast<AdvanceReportInputScreen*>(env.navigator->top());
  ASSERT_TRUE(form);
  // The plots in the order they were picked, in canvas pixels, with the scale and the layer's name.
  EXPECT_EQ(form->handOff().plots, (QList<QList<QPointF>>{kTriangle, kSquare}));
  EXPECT_EQ(form->handOff().title, "Report");
  EXPECT_EQ(form->handOff().scaleFactor, 0.5);
  // Handing the plots over also ends multi-select and empties the picks, so coming back starts
  // clean.
  EXPECT_FALSE(screen->modes().multiSelect);
  EXPECT_TRUE(screen->session().state().selectedPlotIndices().isEmpty());
}

TEST_F(MapScreenTest, ClearsCanBeUndoneAndLeavingTheScreenKeepsTheLastEdit) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  setScale(screen, 50);
  draw(screen, kSquare);
  save(screen, QStringLiteral("Field"));
  // Opens the Clear menu and returns its entry texts. It relies on showClearMenu returning while
  // the menu still exists as a direct child of the screen.
  const auto clearEntries = [screen] {
    screen->showClearMenu();
    QStringList texts;
    for (QMenu* menu : screen->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) {
      if (menu->accessibleName() != "Clear") continue;
      for (QAction* action : menu->actions()) texts << action->text();
      menu->close();
      // Deleted at once so that the next call does not count these entries again. The loop stays
      // valid because findChildren returned a list of its own.
      delete menu;
    }
    return texts;
  };
  EXPECT_EQ(clearEntries(), QStringList{"Clear All Plots"}) << "no plot selected";
  ASSERT_TRUE(screen->session().state().selectPlot(0));
  EXPECT_EQ(clearEntries(), (QStringList{"Clear Selected Plot", "Clear All Plots"}));
  screen->clearSelectedPlot();
  EXPECT_TRUE(screen->session().state().plots().isEmpty());
  EXPECT_TRUE(screen->modes().drawing) << "no plot left: drawing starts";
  screen->undo();
  EXPECT_EQ(screen->session().state().plots().size(), 1);
  draw(screen, kTriangle);
  // Two plots go in one step, and a single undo must bring both back.
  screen->clearAllPlots();
  EXPECT_TRUE(screen->session().state().plots().isEmpty());
  screen->undo();
  EXPECT_EQ(screen->session().state().plots().size(), 2);
  screen->session().autosave();
  QPointer<MapMeasureScreen> gone(screen);
  env.navigator->pop();  // the screen goes within the autosave's delay
  // Deletion through deleteLater waits for an event loop and processEvents does not carry it out,
  // so the deferred deletes are sent explicitly.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(gone);
  ASSERT_EQ(stored().size(), 1);
  // Field was saved with one plot, so a count of two can come just from the edit made after that
  // save.
  EXPECT_EQ(stored()[0].allPlots.size(), 2);
}

TEST_F(MapScreenTest, TheTitleFollowsTheLanguage) {
  auto* screen = open();
  // Takes the first label in the app bar that has text, passing over empty ones.
  const auto title = [screen] {
    for (QLabel* label : screen->appBar()->findChildren<QLabel*>())
      if (!label->text().isEmpty()) return label->text();
    return QString();
  };
  EXPECT_EQ(title(), AppText::mapTitle(Language::English));
  // The screen stays open, so its title has to change in place.
  env.context->language().toggleLanguage();
  EXPECT_EQ(title(), AppText::mapTitle(Language::Hindi));
  // Guards the check above, which would prove nothing if both languages had the same title.
  EXPECT_NE(title(), AppText::mapTitle(Language::English));
}

TEST_F(MapScreenTest, RenamingAndDeletingFromTheStartPage) {
  auto* screen = open();
  ASSERT_TRUE(imported(screen));
  save(screen, QStringLiteral("Old"));
  screen->back();
  ASSERT_EQ(screen->projectCards().size(), 1);
  // Held by value, because renaming replaces the cards and a reference into one could dangle.
  const SavedMapProject layer = screen->projectCards().first()->layer();
  screen->askRename(layer);
  auto* named = dialog<MapNameDialog>();
  ASSERT_TRUE(named);
  named->field()->setText(QStringLiteral("New"));
  ASSERT_TRUE(named->accept());
  QApplication::processEvents();
  ASSERT_EQ(screen->projectCards().size(), 1);
  EXPECT_EQ(screen->projectCards().first()->layer().projectName, "New");

  // The path comes from the record as it was before the rename, so renaming must leave the plan
  // copy where it is.
  const QString copy = layer.originalFilePath;
  ASSERT_TRUE(QFile::exists(copy));
  screen->askDeleteProject(screen->projectCards().first()->layer());
  // The delete dialog was opened last, so it is the last overlay entry; its button is found by its
  // text.
  for (QPushButton* b : env.overlays->entries().last()->content()->findChildren<QPushButton*>())
    if (b->text() == "Delete") b->click();
  QApplication::processEvents();
  EXPECT_TRUE(screen->projectCards().isEmpty());
  EXPECT_TRUE(screen->emptyText()->isVisible());
  // The file may disappear later than the card, hence the wait instead of a single check.
  EXPECT_TRUE(ScreensEnv::waitUntil([&] { return !QFile::exists(copy); })) << "the plan copy goes with its project";
}

}  // namespace
}  // namespace zemlora
