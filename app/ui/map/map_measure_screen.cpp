/*
 * Runs the whole map measuring screen, which switches between a start page of stored projects and
 * a page for measuring one plan. Importing or reopening a plan hands its picture to the canvas and
 * its record to the session, whose state the screen and the toolbar's actions work on. Mode
 * changes go through setModes, which settles conflicts, tells the canvas and refreshes the page.
 * What is visible is worked out afresh by refreshMeasuringPage, and placeFloating then positions
 * the parts that lie over the main area. Edits are stored through the session's autosave, which
 * the destructor flushes.
 */
#include "ui/map/map_measure_screen.h"

#include <QDateTime>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/map/map_hand_off.h"
#include "core/map/map_screen_rules.h"
#include "core/map/plan_import.h"
#include "core/map/plan_import_rules.h"
#include "core/map/scale_rule.h"
#include "core/reports/land_record_hand_off.h"
#include "platform/preference_store.h"
#include "platform/user_folders.h"
#include "terrawick/plugins/file_selector.h"
#include "terrawick/plugins/pdf_render.h"
#include "terrawick/plugins/window_manager.h"
#include "ui/keypad/calculator_host.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/map/map_canvas.h"
#include "ui/map/map_delete_dialog.h"
#include "ui/map/map_layer_bar.h"
#include "ui/map/map_layer_sheet.h"
#include "ui/map/map_name_dialog.h"
#include "ui/map/map_progress_view.h"
#include "ui/map/map_toolbar.h"
#include "ui/map/map_unit_config_dialog.h"
#include "ui/map/pdf_quality_bar.h"
#include "ui/map/scale_input_dialog.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/screen_directory.h"

namespace zemlora {

namespace {

constexpr int kSnackMs = 4000;

}  // namespace

// Builds both pages once; later refreshes only show, hide and place their parts. The import
// service and the session come first, since the canvas is made with the session's state and the
// progress view listens to the import.
MapMeasureScreen::MapMeasureScreen(Shell shell, QWidget* parent)
    : QWidget(parent),
      _shell(shell),
      _store(shell.context.preferences(), [] { return QDateTime::currentMSecsSinceEpoch(); }),
      _session(std::make_unique<MapMeasureSession>(_store)) {
  setObjectName(QStringLiteral("mapMeasureScreen"));
  const platform::PluginDirectory& plugins = shell.context.plugins();
  _import = new PlanImport(PlanImport::Services{plugins.get<terrawick::plugins::FileSelector>(),
                                                plugins.get<terrawick::plugins::PdfRender>(),
                                                platform::UserFolders::documents(), {}},
                           this);
  // The quality chosen last time is used again; without a stored value the default applies.
  _pdfQuality = shell.context.preferences()
                    .getDouble(QString::fromLatin1(PlanImportRules::kQualityPreference))
                    .value_or(PlanImportRules::kDefaultQuality);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _bar = new AppBar(AppText::mapTitle(shell.context.language().language()), true, this);
  _bar->setFixedHeight(70);
  _bar->addLogo(shell.context.logoFile());
  _exportAction = _bar->addAction(QStringLiteral("picture_as_pdf"), QStringLiteral("Export plots to a report"));
  _saveAction = _bar->addAction(QStringLiteral("save"), QStringLiteral("Save Project"));
  connect(_exportAction, &QToolButton::clicked, this, &MapMeasureScreen::showExportOptions);
  connect(_saveAction, &QToolButton::clicked, this, &MapMeasureScreen::showSaveDialog);
  connect(_bar, &AppBar::backRequested, this, &MapMeasureScreen::back);
  layout->addWidget(_bar);

  _content = new QWidget;
  auto* column = new QVBoxLayout(_content);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  _top = new QStackedWidget(_content);
  _qualityBar = new PdfQualityBar(_pdfQuality, _top);
  connect(_qualityBar, &PdfQualityBar::chosen, this, [this](const QString& label, double factor) {
    _pdfQuality = factor;
    _shell.context.preferences().setDouble(QString::fromLatin1(PlanImportRules::kQualityPreference), factor);
    tell(QStringLiteral("Quality: ") + label + QStringLiteral(" selected"));
  });
  _layerBar = new MapLayerBar(_top);
  connect(_layerBar, &MapLayerBar::layerChosen, this, &MapMeasureScreen::chooseLayer);
  _top->addWidget(_qualityBar);
  _top->addWidget(_layerBar);
  column->addWidget(_top);

  _main = new QWidget(_content);
  // The main area can change size while the screen does not, for instance when the strip above it
  // gets another height, so its own resize events are watched.
  _main->installEventFilter(this);
  _pages = new QStackedWidget(_main);
  _startPage = buildStartPage();
  _pages->addWidget(_startPage);
  _measurePage = new QWidget;
  auto* measureLayout = new QVBoxLayout(_measurePage);
  measureLayout->setContentsMargins(0, 0, 0, 0);
  _canvas = new MapCanvas(_session->state(), _measurePage);
  _canvas->setOverlayHost(&shell.overlays);
  measureLayout->addWidget(_canvas);
  _pages->addWidget(_measurePage);
  column->addWidget(_main, 1);

  _progress = new MapProgressView(_main);
  _progress->hide();
  // The view lies over the main area, so it is raised on each change to stay above the other
  // floating parts.
  connect(&_import->progress(), &PlanImportProgress::changed, this, [this] {
    _progress->setVisible(_import->progress().isProcessing());
    _progress->setProgress(_import->progress().progress());
    _progress->raise();
  });

  _toolbar = new MapToolbar(_main);
  connect(_toolbar, &MapToolbar::undoPressed, this, &MapMeasureScreen::undo);
  connect(_toolbar, &MapToolbar::redoPressed, this, &MapMeasureScreen::redo);
  connect(_toolbar, &MapToolbar::drawPressed, this, &MapMeasureScreen::toggleDrawing);
  connect(_toolbar, &MapToolbar::partitionPressed, this, &MapMeasureScreen::handOffToPartition);
  connect(_toolbar, &MapToolbar::editPressed, this, &MapMeasureScreen::toggleEditMode);
  connect(_toolbar, &MapToolbar::scalePressed, this, &MapMeasureScreen::pressScale);
  connect(_toolbar, &MapToolbar::unitsPressed, this, &MapMeasureScreen::showUnitConfig);
  connect(_toolbar, &MapToolbar::clearPressed, this, &MapMeasureScreen::showClearMenu);

  _reportCheck = new QPushButton(_main);
  _reportCheck->setObjectName(QStringLiteral("mapReportCheck"));
  _reportCheck->setIcon(Theme::icon(QStringLiteral("check"), Qt::white, 28));
  _reportCheck->setIconSize(QSize(28, 28));
  _reportCheck->setFixedSize(56, 56);
  _reportCheck->setAccessibleName(QStringLiteral("Make a report of the picked plots"));
  _reportCheck->setToolTip(_reportCheck->accessibleName());
  _reportCheck->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 28px; }"
                                             " QPushButton:focus { border: 2px solid %2; }")
                                  .arg(Theme::css(Theme::brand()), Theme::css(Theme::nearBlack())));
  EnterKeyPress::install(_reportCheck);
  connect(_reportCheck, &QPushButton::clicked, this, &MapMeasureScreen::exportPickedPlots);

  _upload = new QPushButton(_main);
  _upload->setObjectName(QStringLiteral("mapUpload"));
  _upload->setIcon(Theme::icon(QStringLiteral("upload_file"), Qt::white, 28));
  _upload->setIconSize(QSize(28, 28));
  _upload->setFixedSize(60, 60);
  _upload->setAccessibleName(QStringLiteral("Upload a plan"));
  _upload->setToolTip(QStringLiteral("Upload a plan (jpg, png or pdf)"));
  // The upload button is 60 pixels wide and the report button 56, so the copied style needs a
  // radius of 30 instead of 28 to stay a circle.
  _upload->setStyleSheet(_reportCheck->styleSheet().replace(QStringLiteral("28px"), QStringLiteral("30px")));
  EnterKeyPress::install(_upload);
  connect(_upload, &QPushButton::clicked, this, [this] { importPlan(); });

  _host = new CalculatorHost(_content, shell.context.calculatorState(), shell.context.calculatorVisibility(),
                             shell.overlays, CalculatorHost::Options{}, this);
  layout->addWidget(_host, 1);

  // Edits on the canvas: most are stored at once (after the autosave's delay); drawing points and
  // nudges ride along with the next stored edit or with leaving.
  connect(_canvas, &MapCanvas::edited, this, [this] { afterEdit(true); });
  connect(_canvas, &MapCanvas::selectionChanged, this, &MapMeasureScreen::refreshMeasuringPage);
  // The canvas can change modes by itself. They are taken over here through setModes, which hands
  // them back to the canvas; its guard stops that from going round in circles.
  connect(_canvas, &MapCanvas::modesChanged, this, [this] {
    if (_canvas->modes().drawing) _plusModeUsed = true;
    setModes(_canvas->modes());
  });

  // Undo and redo keys act only while the focus is within this screen, so they do not fire from
  // another screen.
  auto* undoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(undoKey, &QShortcut::activated, this, &MapMeasureScreen::undo);
  auto* redoKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(redoKey, &QShortcut::activated, this, &MapMeasureScreen::redo);

  connect(_session.get(), &MapMeasureSession::storedChanged, this, &MapMeasureScreen::refreshStartPage);
  connect(&shell.context.language(), &AppLanguage::changed, this, &MapMeasureScreen::refreshTitle);
  // The provider may finish loading after the screen is built; this is when refreshMeasuringPage
  // gets to take the user's units.
  connect(&shell.context.unitProvider(), &GlobalAreaUnitProvider::changed, this, [this] {
    refreshMeasuringPage();
    _canvas->refresh();
  });

  refreshStartPage();
  refreshMeasuringPage();
  setFocusPolicy(Qt::StrongFocus);
}

MapMeasureScreen::~MapMeasureScreen() {
  // Whatever waits for the autosave is written now, before the session goes; the screen being
  // taken apart no longer listens.
  _session->disconnect(this);
  _session->flush();
  // Gives the window its buttons back.
  setupWindow(false);
}

bool MapMeasureScreen::isImporting() const { return _import->isRunning(); }

QString MapMeasureScreen::planFolder() const { return platform::UserFolders::documents(); }

void MapMeasureScreen::tell(const QString& message, bool error) {
  if (error)
    _shell.overlays.showSnackBar(message, Theme::color(Theme::Role::Error), kSnackMs);
  else
    _shell.overlays.showSnackBar(message, Theme::color(Theme::Role::SnackBar), kSnackMs);
}

// --- start page --------------------------------------------------------------------------------

QWidget* MapMeasureScreen::buildStartPage() {
  // The page is a stack whose order matters: index 0 is the empty text and index 1 the scrolling
  // cards, and refreshStartPage picks between them by number.
  auto* page = new QStackedWidget;
  _emptyText = new QLabel(QStringLiteral("No Saved Projects"));
  _emptyText->setAlignment(Qt::AlignCenter);
  _emptyText->setAccessibleName(_emptyText->text());
  _emptyText->setObjectName(QStringLiteral("emptyTitle"));
  page->addWidget(_emptyText);
  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  _cardsPage = new QWidget;
  _cardsPage->setObjectName(QStringLiteral("calculatorPage"));
  _cardsLayout = new QVBoxLayout(_cardsPage);
  _cardsLayout->setContentsMargins(12, 12, 12, 96);
  _cardsLayout->setSpacing(12);
  // This stretch stays the last item of the layout, which keeps a few cards at the top;
  // refreshStartPage inserts its cards just before it.
  _cardsLayout->addStretch(1);
  scroll->setWidget(_cardsPage);
  page->addWidget(scroll);
  return page;
}

// Cards are found as direct children of the page, which Qt lists in the order they were added.
// That makes the first entry the topmost card, as refreshStartPage creates them from top to
// bottom.
QList<MapProjectCard*> MapMeasureScreen::projectCards() const {
  return _cardsPage->findChildren<MapProjectCard*>(Qt::FindDirectChildrenOnly);
}

void MapMeasureScreen::refreshStartPage() {
  // Noted before the old cards go, so that the focus can be given to the first new card at the
  // end.
  const bool hadFocus = _cardsPage->isAncestorOf(focusWidget());
  qDeleteAll(projectCards());
  const QList<QList<SavedMapProject>> groups = SavedMapProjectList::startPageGroups(_session->stored().records());
  auto* stack = static_cast<QStackedWidget*>(_startPage);
  stack->setCurrentIndex(groups.isEmpty() ? 0 : 1);
  for (const QList<SavedMapProject>& group : groups) {
    auto* card = new MapProjectCard(group.first(), static_cast<int>(group.size()), _cardsPage);
    // The first value tells the card that some layer is being opened, the second that it is this
    // card's. An unset _openingLayer equals no name.
    card->setOpening(isOpeningLayer(), _openingLayer == group.first().projectName);
    // The index count() - 1 is the place of the trailing stretch, so each card lands after the
    // earlier ones and before the stretch.
    _cardsLayout->insertWidget(_cardsLayout->count() - 1, card);
    // The group is captured by value, because the list it comes from ends with this method.
    connect(card, &MapProjectCard::pressed, this, [this, group] { showLayerSheet(group); });
    // The card stands for the whole project but carries its first layer's record. Open, Rename and
    // TogglePin act on that layer, while Delete takes the whole project.
    const SavedMapProject first = group.first();
    connect(card, &MapProjectCard::actionChosen, this, [this, first](MapProjectCard::Action action) {
      switch (action) {
        case MapProjectCard::Action::Open: openLayer(first); break;
        case MapProjectCard::Action::Rename: askRename(first); break;
        case MapProjectCard::Action::TogglePin: togglePin(first); break;
        case MapProjectCard::Action::Delete: askDeleteProject(first); break;
      }
    });
  }
  if (hadFocus && !projectCards().isEmpty()) projectCards().first()->openButton()->setFocus(Qt::OtherFocusReason);
  // No new plan can be uploaded while a stored layer is still being opened.
  _upload->setEnabled(!isOpeningLayer());
}

// Shows the layers of one project from the records it is given. The sheet is not kept up to date,
// so an action that changes the records must close it or show it again.
void MapMeasureScreen::showLayerSheet(const QList<SavedMapProject>& group) {
  if (isOpeningLayer() || group.isEmpty()) return;
  // The screen keeps track of one overlay only, so an earlier one is closed before its pointer is
  // replaced.
  closeOverlay();
  auto* sheet = new MapLayerSheet(group);
  // In a window 1000 pixels high the sheet is at least 700 high.
  sheet->setMinimumHeight(static_cast<int>(window()->height() * 0.7));
  connect(sheet, &MapLayerSheet::closeRequested, this, &MapMeasureScreen::closeOverlay);
  connect(sheet, &MapLayerSheet::actionChosen, this,
          [this](const SavedMapProject& layer, MapProjectCard::Action action) {
            // Open and TogglePin close the sheet at once. Rename and Delete leave it up under
            // their dialog, so that cancelling returns to it.
            switch (action) {
              case MapProjectCard::Action::Open:
                closeOverlay();
                openLayer(layer);
                break;
              case MapProjectCard::Action::Rename: askRename(layer); break;
              case MapProjectCard::Action::TogglePin:
                closeOverlay();
                togglePin(layer);
                break;
              case MapProjectCard::Action::Delete: askDeleteLayer(layer); break;
            }
          });
  // Remembered beside the entry so that askRename can tell a layer sheet from other overlay
  // content.
  _overlayContent = sheet;
  _overlay = _shell.overlays.showBottomSheet(sheet, true);
  _overlay->focusFirst();
}

// Can be called with nothing open; both pointers are cleared either way.
void MapMeasureScreen::closeOverlay() {
  if (_overlay) _overlay->close();
  _overlay = nullptr;
  _overlayContent = nullptr;
}

void MapMeasureScreen::askRename(const SavedMapProject& layer) {
  auto* dialog = new MapNameDialog(QStringLiteral("Rename Project"), QStringLiteral("Project Name"), layer.projectName);
  connect(dialog, &MapNameDialog::accepted, this, [this, layer](const QString& name) {
    // An unchanged name is accepted without touching the store. When the session refuses a name,
    // it is reported as already taken within the project.
    if (name != layer.projectName && !_session->rename(layer.rootId, layer.projectName, name))
      tell(QStringLiteral("This project already has a layer named \"%1\"").arg(name), true);
    // A rename from the layer sheet leaves the sheet showing the old names: it is shown afresh.
    if (qobject_cast<MapLayerSheet*>(_overlayContent.data())) {
      closeOverlay();
      // The groups are read again from the store, and the project is found by its rootId, which
      // still matches when the name shown for it has changed.
      for (const QList<SavedMapProject>& group : SavedMapProjectList::startPageGroups(_session->stored().records()))
        if (group.first().rootId == layer.rootId) showLayerSheet(group);
    }
    refreshMeasuringPage();
  });
  dialog->showOn(_shell.overlays, false);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::askDeleteProject(const SavedMapProject& layer) {
  auto* dialog = new MapDeleteDialog(MapDeleteDialog::What::Project);
  // The session removes the records and returns the plan copies that can go; only those paths are
  // deleted from disk.
  connect(dialog, &MapDeleteDialog::confirmed, this,
          [this, layer] { removePlanCopies(_session->deleteProject(layer.rootId, planFolder())); });
  dialog->showOn(_shell.overlays, false);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::askDeleteLayer(const SavedMapProject& layer) {
  auto* dialog = new MapDeleteDialog(MapDeleteDialog::What::Layer);
  connect(dialog, &MapDeleteDialog::confirmed, this, [this, layer] {
    // The sheet still lists the layer being deleted, so it goes first.
    closeOverlay();
    removePlanCopies(_session->deleteLayer(layer.rootId, layer.projectName, planFolder()));
  });
  dialog->showOn(_shell.overlays, false);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::removePlanCopies(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The copies no stored layer uses any more go with their project, off the UI thread.
  (void)QtConcurrent::run([paths] {
    // The result of remove is not looked at: a file that is already gone or cannot be deleted does
    // not stop the rest.
    for (const QString& path : paths) QFile::remove(path);
  });
}

void MapMeasureScreen::togglePin(const SavedMapProject& layer) { _session->togglePin(layer.rootId, layer.projectName); }

// --- import and opening ------------------------------------------------------------------------

QCoro::Task<> MapMeasureScreen::importPlan() {
  // One import runs at a time. A second attempt gets a message, whereas one made while a layer is
  // opening is dropped silently.
  if (_import->isRunning()) {
    tell(QStringLiteral("A plan is being imported already"));
    co_return;
  }
  if (isOpeningLayer()) co_return;
  // The screen may be destroyed while the import is awaited. The guarded pointer is checked before
  // any member is touched again.
  QPointer<MapMeasureScreen> self(this);
  const PlanImportResult result = co_await _import->run(_pdfQuality);
  if (!self) co_return;
  // Cancelling is the user's own choice, so it changes nothing and shows no message.
  if (result.status == PlanImportResult::Status::Cancelled) co_return;
  if (!result.imported()) {
    tell(result.message.isEmpty() ? QStringLiteral("The plan could not be imported") : result.message, true);
    co_return;
  }
  // The session must start the project before showPlan gives it the plan's fit and refreshes the
  // page.
  _session->startNewProject(result.originalFilePath, result.cachedImagePath);
  // A new plan has no scale yet, so it begins with picking the scale points. Of the earlier modes
  // only editing carries over.
  MapModes modes;
  modes.scalePicking = true;
  modes.editing = _modes.editing;
  // With this reset, the first scale applied to the new plan switches drawing on by itself.
  _plusModeUsed = false;
  showPlan(result.plan);
  setModes(modes);
  // A successful import can carry a message too, and it is shown as an ordinary notice.
  if (!result.message.isEmpty()) tell(result.message);
}

// The layer is taken by value because the coroutine outlives its caller's record: refreshStartPage
// deletes the card whose connection held it, and the sheet may be gone as well.
QCoro::Task<> MapMeasureScreen::openLayer(SavedMapProject layer) {
  if (isOpeningLayer() || _import->isRunning()) co_return;
  // Marks the opening before the wait, so the redrawn cards show it and further openings are
  // turned away. Each way out below clears it before the cards are drawn again.
  _openingLayer = layer.projectName;
  refreshStartPage();
  QPointer<MapMeasureScreen> self(this);
  const PlanImportResult result = co_await _import->reopen(layer.originalFilePath, layer.cachedImagePath, _pdfQuality);
  if (!self) co_return;
  _openingLayer.reset();
  if (!result.imported()) {
    refreshStartPage();
    tell(QStringLiteral("Project file not found"), true);
    co_return;
  }
  if (result.cachedImagePath != layer.cachedImagePath.value_or(QString())) {
    // The page was rendered anew: the layer keeps the new picture's path.
    layer.cachedImagePath = result.cachedImagePath;
    // The list is read after the wait rather than before, so changes stored in the meantime are
    // not overwritten.
    SavedMapProjectList list = _store.read();
    list.overwrite(layer);
    _store.write(list);
  }
  // Here the plan is shown first, so the session already has its fit when it opens the layer.
  showPlan(result.plan);
  _session->open(layer, unitsFromKeys(layer));
  _canvas->refresh();
  // The layer brought its own units; marking them as taken keeps refreshMeasuringPage from
  // replacing them with the user's defaults.
  _unitsTaken = true;
  MapModes modes;
  modes.editing = _modes.editing;
  // With a scale the layer is ready for measuring, and drawing starts only if it has no plots.
  // Without one the scale points have to be picked first.
  if (_session->state().scaleFactor()) {
    modes.drawing = _session->state().plots().isEmpty();
    _session->state().clearWorkingPoints();
    _session->state().clearSelection();
  } else {
    modes.scalePicking = true;
  }
  setModes(modes);
  refreshStartPage();
}

void MapMeasureScreen::showPlan(std::shared_ptr<const PlanPyramid> plan) {
  _plan = std::move(plan);
  // The canvas takes the main area's size now, so the points stay where they are on the plan
  // whatever the window does later.
  _pages->setCurrentWidget(_measurePage);
  _canvas->setPlan(_plan, QSizeF(_pages->size()));
  // The canvas works out the fit from the plan and the size just given, so it can only be passed
  // on after setPlan.
  _session->setFit(_canvas->planFit());
  refreshMeasuringPage();
  _canvas->setFocus(Qt::OtherFocusReason);
}

// Stored layers keep unit keys, so the units are looked up again in the provider each time a layer
// is opened.
MapUnitConfig::MapUnits MapMeasureScreen::unitsFromKeys(const SavedMapProject& layer) const {
  const GlobalAreaUnitProvider& provider = _shell.context.unitProvider();
  MapUnitConfig::MapUnits units;
  units.scaleUnit = provider.getMeasuringUnitByKey(layer.scaleUnitKey);
  units.sideUnit = provider.getMeasuringUnitByKey(layer.sideUnitKey);
  units.areaUnit = provider.getAreaUnitByKey(layer.areaUnitKey);
  return units;
}

// --- measuring page ----------------------------------------------------------------------------

void MapMeasureScreen::refreshTitle() { _bar->setTitle(AppText::mapTitle(_shell.context.language().language())); }

// Derives the visible parts from the session and the modes rather than from what was shown before,
// so it can be called after any change and as often as needed.
void MapMeasureScreen::refreshMeasuringPage() {
  if (!_unitsTaken && _shell.context.unitProvider().isLoaded()) {
    // The user's own units, the first time they are known.
    GlobalAreaUnitProvider& provider = _shell.context.unitProvider();
    _session->setUnits(MapUnitConfig::defaults(provider.selectedMeasuringUnit(), provider.selectedUnits()));
    _unitsTaken = true;
  }
  const bool measuring = isMeasuring();
  _exportAction->setVisible(measuring);
  _saveAction->setVisible(measuring);
  _top->setCurrentWidget(measuring ? static_cast<QWidget*>(_layerBar) : _qualityBar);
  // The strip is always there on the start page, where it shows the quality choice; while
  // measuring it disappears if there are no layers.
  _top->setVisible(!measuring || !_session->layers().layers().isEmpty());
  // Only the way back to the start page is handled here. The measuring page is brought up by
  // showPlan, which needs it before the canvas gets its size.
  if (!measuring) _pages->setCurrentWidget(_startPage);
  QStringList names;
  for (const MapLayer& layer : _session->layers().layers()) names << layer.name;
  _layerBar->setLayers(names, _session->layers().currentIndex());
  _toolbar->setVisible(measuring);
  _upload->setVisible(!measuring);
  // The tick appears only once at least one plot is picked, so it never offers an empty report.
  _reportCheck->setVisible(measuring && _modes.multiSelect && !_session->state().selectedPlotIndices().isEmpty());
  _toolbar->showModes(_modes.drawing, _modes.editing,
                      MapScreenRules::scaleRingProgress(_modes.scaling, _modes.scalePicking));
  const MapUnitConfig::MapUnits& units = _session->units();
  _canvas->setSideUnit(units.sideUnit);
  const GlobalAreaUnitProvider* provider = &_shell.context.unitProvider();
  AreaUnitPtr area = units.areaUnit;
  // With no area unit the figure stays in square feet. The unit is captured by value, so a change
  // of unit takes effect through the new function that the next refresh installs.
  _canvas->setAreaUnit(area, [provider, area](double squareFeet) {
    return area ? provider->convertSqftToUnit(*area, squareFeet) : squareFeet;
  });
  // Placing comes last, as the page chosen for the strip decides the strip's height.
  placeFloating();
}

// Places by hand everything that overlaps in the main area, since no layout manages it. Widths are
// fitted to the window, while positions come from the main area's rectangle.
void MapMeasureScreen::placeFloating() {
  const QRect area = _main->rect();
  const int width = window() ? window()->width() : this->width();
  _qualityBar->fitWidth(width);
  // The strip takes the height of what it shows, not of the taller page it holds.
  _top->setFixedHeight(_top->currentWidget()->height());
  _toolbar->fitWidth(width);
  const int margin = MapScreenRules::toolbarMargin(width);
  // QRect's bottom() is one less than top plus height, hence the + 1. In an area 600 high, a
  // toolbar 50 high gets y = 599 - 16 - 50 + 1 = 534 and ends at 584, which leaves 16 pixels below
  // it.
  _toolbar->setGeometry(area.left() + margin, area.bottom() - 16 - _toolbar->height() + 1,
                        std::max(0, area.width() - 2 * margin), _toolbar->height());
  // The same sum for the right edge: in an area 800 wide the 56 pixel button gets x = 799 - 20 -
  // 56 + 1 = 724, leaving 20 pixels beside it.
  _reportCheck->move(area.right() - 20 - _reportCheck->width() + 1, area.bottom() - 120 - _reportCheck->height() + 1);
  _upload->move(area.right() - 16 - _upload->width() + 1, area.bottom() - 50 - _upload->height() + 1);
  _progress->setGeometry(area);
  _pages->setGeometry(area);
  // The order counts: the progress view is raised last and so covers the toolbar and both buttons.
  for (QWidget* floating : {static_cast<QWidget*>(_toolbar), static_cast<QWidget*>(_reportCheck),
                            static_cast<QWidget*>(_upload), static_cast<QWidget*>(_progress)})
    floating->raise();
}

void MapMeasureScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeFloating();
}

bool MapMeasureScreen::eventFilter(QObject* watched, QEvent* event) {
  // The main area's floating parts follow its size.
  if (watched == _main && event->type() == QEvent::Resize) placeFloating();
  return QWidget::eventFilter(watched, event);
}

void MapMeasureScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  placeFloating();
  // A screen can be hidden and shown many times, but the window is set up on the first showing
  // only.
  if (!_windowSetUp) {
    _windowSetUp = true;
    setupWindow(true);
  }
  if (!isAncestorOf(focusWidget())) focusPage();
}

void MapMeasureScreen::focusPage() {
  // The keyboard starts on the page's main thing: the plan, the first project, or the upload button.
  if (isMeasuring())
    _canvas->setFocus(Qt::OtherFocusReason);
  else if (!projectCards().isEmpty())
    projectCards().first()->openButton()->setFocus(Qt::OtherFocusReason);
  else
    _upload->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::setupWindow(bool measuring) {
  auto* windows = _shell.context.plugins().get<terrawick::plugins::WindowManager>();
  // Without a window manager plugin the window is left alone.
  if (!windows) return;
  // Maximised while the screen is open, without the buttons that would undo that; both come back
  // when it closes. The window keeps its maximised size then.
  const auto run = [](terrawick::plugins::WindowManager* wm, bool on) -> QCoro::Task<> {
    try {
      if (on) {
        co_await wm->ensureInitialized();
        if (!co_await wm->isMaximized()) co_await wm->maximize();
      }
      // The buttons are the reverse of the flag: opening the screen turns them off, closing it
      // turns them on.
      co_await wm->setMaximizable(!on);
      co_await wm->setMinimizable(!on);
    } catch (const std::exception&) {
      // A window manager that cannot do this leaves the window as it is.
    }
  };
  // The task is not awaited and may still be running after this method, or even the destructor,
  // has returned. That works because the coroutine takes the plugin pointer and the flag as
  // parameters, copied into its own frame, and uses nothing of the screen.
  run(windows, measuring);
}

// The one way to change modes. Callers copy _modes, alter the copy and pass it in, so that several
// changes take effect together.
void MapMeasureScreen::setModes(const MapModes& modes) {
  // The canvas may answer setModes with modesChanged, which leads back here; that inner call is
  // dropped.
  if (_settingModes) return;
  _settingModes = true;
  _modes = modes;
  // Conflicts are settled before the canvas sees the modes, so it is never handed drawing and
  // scaling together.
  syncModes();
  _canvas->setModes(_modes);
  _canvas->refresh();
  _settingModes = false;
  // Runs after the guard is lifted and shows the settled modes on the toolbar.
  refreshMeasuringPage();
}

// Keeps the rule that drawing never goes with scaling or picking scale points. Scaling wins, and
// the points of an unfinished outline are discarded along with the selection.
void MapMeasureScreen::syncModes() {
  if ((_modes.scaling || _modes.scalePicking) && _modes.drawing) {
    _modes.drawing = false;
    _session->state().clearWorkingPoints();
    _session->state().clearSelection();
  }
}

void MapMeasureScreen::afterEdit(bool save) {
  if (save) _session->autosave();
  refreshMeasuringPage();
}

void MapMeasureScreen::chooseLayer(int index) {
  // When the session does not switch, there is nothing new to draw.
  if (!_session->switchLayer(index)) return;
  _canvas->refresh();
  refreshMeasuringPage();
}

void MapMeasureScreen::showSaveDialog() {
  if (!isMeasuring()) return;
  // A project that was never named gets the session's suggestion as the starting text.
  const QString initial = _session->projectName().value_or(_session->defaultProjectName());
  auto* dialog = new MapNameDialog(QStringLiteral("Save Project"), QStringLiteral("Project Name"), initial);
  connect(dialog, &MapNameDialog::accepted, this, [this](const QString& name) {
    const MapMeasureSession::SaveOutcome outcome = _session->saveWithName(name);
    // A failed save leaves only the message; a successful one says whether an existing project was
    // replaced, then refreshes the strip of names.
    if (!outcome.saved) {
      tell(QStringLiteral("The project could not be saved"), true);
      return;
    }
    tell(outcome.replaced ? QStringLiteral("Project Updated") : QStringLiteral("New Project Saved"));
    refreshMeasuringPage();
  });
  dialog->showOn(_shell.overlays, false);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::showUnitConfig() {
  auto* dialog = new MapUnitConfigDialog(_shell.context.unitProvider(), _session->units());
  connect(dialog, &MapUnitConfigDialog::unitsChanged, this, [this](const MapUnitConfig::MapUnits& units) {
    _session->setUnits(units);
    // Once the user has chosen, the defaults must not overwrite the choice when the provider
    // finishes loading.
    _unitsTaken = true;
    refreshMeasuringPage();
    _canvas->refresh();
  });
  dialog->showOn(_shell.overlays, true);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::toggleDrawing() {
  // Drawing waits until the scale is done; syncModes would switch it off again anyway.
  if (_modes.scalePicking || _modes.scaling) {
    tell(QString::fromUtf8("\xE2\x9A\xA0\xEF\xB8\x8F Please Complete Scaling first \xF0\x9F\x93\x8F"));
    return;
  }
  MapModes modes = _modes;
  modes.drawing = !modes.drawing;
  MapMeasureState& state = _session->state();
  // The working points go in both directions, so leaving drawing mode drops an outline that was
  // not finished.
  state.clearWorkingPoints();
  if (modes.drawing) {
    _plusModeUsed = true;
    state.clearSelection();
  } else {
    state.selectWorkingPoint(std::nullopt);
  }
  setModes(modes);
}

void MapMeasureScreen::toggleEditMode() {
  MapModes modes = _modes;
  modes.editing = !modes.editing;
  setModes(modes);
}

// The scale button works in two steps. The first press starts picking the two points; a later
// press, with both points set, checks them and asks for the real distance between them.
void MapMeasureScreen::pressScale() {
  MapMeasureState& state = _session->state();
  if (!_modes.scalePicking) {
    MapModes modes = _modes;
    modes.scalePicking = true;
    modes.activeScaleHandle = true;
    setModes(modes);
    return;
  }
  // Until both points are placed, another press does nothing and picking goes on.
  if (!state.scalePointA() || !state.scalePointB()) return;
  if (const std::optional<QString> refusal = ScaleRule::pointsRefusal(state.scalePointA(), state.scalePointB())) {
    tell(*refusal, true);
    return;
  }
  MapModes modes = _modes;
  // Scaling is set on top of scalePicking, and the toolbar's ring is worked out from the two
  // together.
  modes.scaling = true;
  modes.drawing = false;
  state.clearWorkingPoints();
  state.clearSelection();
  setModes(modes);
  const std::optional<MeasuringUnitModel>& unit = _session->units().scaleUnit;
  // The state holds the distance in feet, the dialog in the chosen unit. With a unit of 3 feet, a
  // stored 30 is offered as 10, and an entered 12 is applied as 36. A missing unit, or a factor
  // that is not positive, counts as plain feet.
  const double feetPerUnit = unit && unit->toFeet > 0 ? unit->toFeet : 1.0;
  std::optional<double> initial;
  if (state.realScaleDistanceFeet()) initial = *state.realScaleDistanceFeet() / feetPerUnit;
  auto* dialog = new ScaleInputDialog(initial, unit ? unit->name : QStringLiteral("ft"));
  connect(dialog, &ScaleInputDialog::applied, this, [this, feetPerUnit](double distance) {
    // If the scale cannot be applied, the method returns before the modes change, so the points
    // can still be moved and tried again.
    if (!_session->state().applyScale(distance * feetPerUnit)) {
      tell(QStringLiteral("The two scale points must be apart to give a scale"), true);
      return;
    }
    _session->autosave();
    MapModes after = _modes;
    // The first scale on a plan leads straight into drawing. If drawing was already used,
    // rescaling leaves it off.
    if (!_plusModeUsed) {
      after.drawing = true;
      _plusModeUsed = true;
    }
    after.scaling = false;
    after.scalePicking = false;
    after.activeScaleHandle.reset();
    setModes(after);
  });
  dialog->showOn(_shell.overlays, false);
  dialog->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::handOffToPartition() {
  const MapMeasureState& state = _session->state();
  const auto result = MapHandOff::partitionPolygon(state.plots(), state.selectedPlotIndex(), state.scaleFactor());
  // The result is either a polygon or the reason there is none, so the refusal has to be ruled out
  // before the polygon is taken out below.
  if (const auto* refusal = std::get_if<MapHandOff::Refusal>(&result)) {
    tell(MapHandOff::message(*refusal));
    return;
  }
  _shell.navigator.push(Screens::partitionEditor(_shell, std::get<geometry::Polygon>(result), nullptr));
}

void MapMeasureScreen::showExportOptions() {
  if (!isMeasuring()) return;
  closeOverlay();
  auto* sheet = new QWidget;
  auto* column = new QVBoxLayout(sheet);
  column->setContentsMargins(12, 12, 12, 12);
  auto* entry = new QPushButton(Theme::icon(QStringLiteral("checklist"), Theme::brand(), 24),
                                QStringLiteral("Select Multiple Plots"), sheet);
  entry->setObjectName(QStringLiteral("projectOpen"));
  entry->setFlat(true);
  entry->setAccessibleName(entry->text());
  EnterKeyPress::install(entry);
  connect(entry, &QPushButton::clicked, this, [this] {
    // The sheet is closed first, so the plots can be tapped as soon as picking starts.
    closeOverlay();
    startMultiSelect();
  });
  column->addWidget(entry);
  _overlayContent = sheet;
  _overlay = _shell.overlays.showBottomSheet(sheet, true);
  entry->setFocus(Qt::OtherFocusReason);
}

void MapMeasureScreen::startMultiSelect() {
  MapMeasureState& state = _session->state();
  // Both the single selection and earlier picks are cleared, so a report starts from no plots and
  // the tick stays hidden until one is tapped.
  state.clearSelection();
  state.clearPlotPicks();
  MapModes modes = _modes;
  modes.multiSelect = true;
  setModes(modes);
  tell(QStringLiteral("Tap the plots for the report, then the green tick"));
}

void MapMeasureScreen::exportPickedPlots() {
  MapMeasureState& state = _session->state();
  if (state.selectedPlotIndices().isEmpty()) return;
  LandRecordHandOff handOff;
  // The plots are collected before the picks are cleared below, as they are found through those
  // picks.
  handOff.plots = MapHandOff::reportPlots(state.plots(), state.selectedPlotIndices());
  handOff.title = MapHandOff::reportTitle(_session->projectName());
  handOff.scaleFactor = state.scaleFactor();
  state.clearPlotPicks();
  MapModes modes = _modes;
  modes.multiSelect = false;
  // Picking ends before the form is pushed, so coming back from it finds the normal modes.
  setModes(modes);
  _shell.navigator.push(Screens::landRecordForm(_shell, handOff));
}

void MapMeasureScreen::showClearMenu() {
  auto* menu = new QMenu(this);
  // popup() returns at once, so the menu cannot be deleted here and frees itself when it closes.
  menu->setAttribute(Qt::WA_DeleteOnClose);
  menu->setAccessibleName(QStringLiteral("Clear"));
  const MapMeasureState& state = _session->state();
  const std::optional<int> selected = state.selectedPlotIndex();
  // The entry for one plot is offered only if the selected index really lies within the plots.
  if (selected && *selected >= 0 && *selected < state.plots().size()) {
    QAction* one = menu->addAction(Theme::icon(QStringLiteral("delete"), Theme::color(Theme::Role::Danger), 20),
                                   QStringLiteral("Clear Selected Plot"));
    connect(one, &QAction::triggered, this, &MapMeasureScreen::clearSelectedPlot);
  }
  QAction* all = menu->addAction(QStringLiteral("Clear All Plots"));
  connect(all, &QAction::triggered, this, &MapMeasureScreen::clearAllPlots);
  QToolButton* anchor = _toolbar->clearButton();
  // The menu has no final size yet, so its size hint is used: one 80 pixels high opens 80 above
  // the button's top edge, and its lower edge meets the button.
  menu->popup(anchor->mapToGlobal(QPoint(0, -menu->sizeHint().height())));
}

void MapMeasureScreen::clearSelectedPlot() {
  MapMeasureState& state = _session->state();
  // False means no plot was cleared, so nothing is stored and no message promises an undo.
  if (!state.clearSelectedPlot()) return;
  state.clearWorkingPoints();
  state.clearSelection();
  MapModes modes = _modes;
  // Drawing restarts only when the last plot is gone and no scaling is under way.
  if (state.plots().isEmpty() && !modes.scalePicking && !modes.scaling) modes.drawing = true;
  setModes(modes);
  _session->autosave();
  // The clear can be taken back with Undo; say so, as nothing else shows it.
  tell(QStringLiteral("Plot cleared. Undo brings it back."));
}

void MapMeasureScreen::clearAllPlots() {
  MapMeasureState& state = _session->state();
  if (!state.clearAllPlots()) return;
  state.clearSelection();
  MapModes modes = _modes;
  // With no plots left, drawing is the next step, unless the scale still has to be finished.
  if (!modes.scalePicking && !modes.scaling) modes.drawing = true;
  setModes(modes);
  _session->autosave();
  tell(QStringLiteral("All plots cleared. Undo brings them back."));
}

// Through the canvas, whose `edited` then has the layer stored.
void MapMeasureScreen::undo() { _canvas->undo(); }
void MapMeasureScreen::redo() { _canvas->redo(); }

// Back goes one level at a time: from a plan to the start page, and from there out of the screen.
void MapMeasureScreen::back() {
  if (!isMeasuring()) {
    _shell.navigator.pop();
    return;
  }
  closeOverlay();
  // The session, the plan and the canvas all let go of the project before the refreshes, which
  // then bring back the start page with its cards. The focus is set last, when those cards exist.
  _session->closePlan();
  _plan.reset();
  _canvas->setPlan(nullptr);
  MapModes modes;
  modes.editing = _modes.editing;
  setModes(modes);
  refreshStartPage();
  refreshMeasuringPage();
  focusPage();
}

}  // namespace zemlora
