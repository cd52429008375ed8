/*
 * Divides a plot by cut lines, tying a drawing canvas to its tools, readouts, autosave and
 * dialogs. The lines and pieces live in the canvas's state; mode, zoom and pan live in `_editor`.
 * Input changes one of the two, and the controls are then brought in line: `refreshTools`,
 * `showAreas` and `updateDistances` read the canvas, `refreshMode` and `viewChanged` read
 * `_editor`. The constructor makes the project, canvas and autosave before the widgets that use
 * them. The pieces chosen at the end go on to the land record form.
 */
#include "ui/partition/auto_cad_batwara_screen.h"

#include <algorithm>
#include <cmath>

#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

#include "core/app/app_context.h"
#include "core/location_units/provider_unit_converter.h"
#include "core/partition/batwara_autosave.h"
#include "core/partition/batwara_project.h"
#include "core/partition/batwara_project_storage.h"
#include "core/partition/distance_query.h"
#include "core/partition/nudge_repeater.h"
#include "core/partition/nudge_step.h"
#include "core/partition/partition_canvas_layout.h"
#include "core/partition/piece_area_list.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/kit/toggle_switch.h"
#include "ui/keypad/calculator_host.h"
#include "ui/partition/hold_highlight_button.h"
#include "ui/partition/interactive_batwara_canvas.h"
#include "ui/partition/piece_area_box.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/screen_directory.h"

namespace zemlora {

namespace {

// The slider runs from 1 to 10 in 30 steps of 0.3.
constexpr int kZoomSteps = 30;
constexpr double kZoomStep = (BatwaraEditorState::kMaxZoom - BatwaraEditorState::kMinZoom) / kZoomSteps;
constexpr int kFocusScrollMs = 180;
// A window narrower than this many pixels moves the edit tools out of the toolbar, see
// `applyWidth`.
constexpr int kNarrowBelow = 355;
constexpr int kMessageMs = 2500;
constexpr int kDragAreasMs = 100;
// Wide enough for a line like "a-b = 120.00 ft" without scrolling.
constexpr QSize kDistancesBox(130, 110);

QColor pieceColour(int index) { return QColor::fromRgba(PartitionCanvasLayout::pieceColour(index)); }

// Rounds to the nearest step: zoom 2.0 is 1.0 / 0.3 = 3.33 steps above the lowest, so the slider
// shows 3 while the zoom itself stays 2.0.
int sliderValue(double zoom) { return int(std::lround((zoom - BatwaraEditorState::kMinZoom) / kZoomStep)); }

// Project names typed by the user reach these labels, so markup in them has to show as plain
// characters.
QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  return label;
}

}  // namespace

// With a null `project` a new one is created from the polygon. Otherwise the given project is
// shared with the caller, and its lines are loaded near the end.
AutoCadBatwaraScreen::AutoCadBatwaraScreen(Shell shell, geometry::Polygon polygon,
                                           std::shared_ptr<BatwaraProject> project, QWidget* parent)
    : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("autoCadBatwaraScreen"));
  // Noted before the pointer is moved from, because it is null afterwards and the answer is needed
  // again below.
  const bool saved = project != nullptr;
  if (saved) {
    _project = std::move(project);
    _editor.open(_project->panEnabled);
  } else {
    _project = std::make_shared<BatwaraProject>(BatwaraProject::create(polygon, QDateTime::currentMSecsSinceEpoch()));
  }
  // Moved only now, after a new project has been created from the polygon.
  _canvas = new InteractiveBatwaraCanvas(std::move(polygon));
  _canvas->setPanEnabled(_editor.panEnabled());
  // Holds a pointer to the canvas's state, which ties its lifetime to the canvas; the destructor
  // keeps the order.
  _autosave = new BatwaraAutosave(_shell.context.partitionProjects(), _project, &_canvas->state(), this);
  _autosave->setView(_editor.zoom(), _editor.panEnabled());
  // A failed autosave is said, so no one walks away believing the edit is kept; the next change
  // (or "Save Project") tries again.
  connect(_autosave, &BatwaraAutosave::saved, this, [this](bool ok, const QString& error) {
    if (!ok)
      _shell.overlays.showSnackBar(QStringLiteral("The project could not be saved: ") + error,
                                   Theme::color(Theme::Role::Error), 4000);
  });
  // Functions are passed instead of values, so the repeater reaches the step field and the canvas
  // as they are when it calls. `_stepField` is made later, in `buildNudgeBox`, so no repeat may
  // start before that.
  _repeater = new NudgeRepeater([this] { return NudgeStep::parse(_stepField->text()); },
                                [this](const QPointF& offset) { _canvas->state().nudgeSelectedPoint(offset); }, this);

  // The selectors match the object names set in the build methods; renaming a widget there drops
  // its style.
  setStyleSheet(QStringLiteral(
                    "#partitionAreas { background: white; border: 1px solid %1; border-radius: 6px; }"
                    "#partitionNudge { background: %2; border-radius: 8px; }"
                    "#partitionDistances { background: %3; border: 1px solid %4; border-radius: 6px; }"
                    "#partitionTools QToolButton { border: none; border-radius: 6px; padding: 3px; }"
                    "#partitionTools QToolButton:hover, #partitionTools QToolButton:focus { background: %5; }"
                    "QLineEdit#partitionStep, QLineEdit#partitionQuery { background: white; border: 1px solid %6;"
                    " border-radius: 6px; padding: 2px 6px; }"
                    "QLineEdit#partitionStep:focus, QLineEdit#partitionQuery:focus { border: 2px solid %7; }")
                    .arg(Theme::css(pieceColour(2)), Theme::css(QColor::fromRgb(0xE8, 0xF5, 0xE9)),
                         Theme::css(QColor::fromRgb(0xE3, 0xF2, 0xFD)), Theme::css(pieceColour(0)),
                         Theme::css(Theme::color(Theme::Role::HoverTint)),
                         Theme::css(Theme::color(Theme::Role::FieldBorderSoft)), Theme::css(Theme::brand())));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new AppBar(QStringLiteral("Zemlora AutoCAD"), true, this);
  bar->setFixedHeight(55);
  bar->addLogo(_shell.context.logoFile());
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  QToolButton* pdf = bar->addAction(QStringLiteral("picture_as_pdf"), QStringLiteral("Choose plots for the land record"));
  pdf->setToolTip(pdf->accessibleName());
  connect(pdf, &QToolButton::clicked, this, &AutoCadBatwaraScreen::showPlotSelection);
  QToolButton* save = bar->addAction(QStringLiteral("save"), QStringLiteral("Save Project"));
  save->setToolTip(QStringLiteral("Save Project"));
  connect(save, &QToolButton::clicked, this, &AutoCadBatwaraScreen::showSaveDialog);
  layout->addWidget(bar);

  // The content column: header, toolbar, distance query, then the canvas filling the rest.
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("calculatorPage"));
  auto* row = new QHBoxLayout(page);
  row->setContentsMargins(12, 8, 12, 20);
  _column = new QWidget(page);
  auto* column = new QVBoxLayout(_column);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(6);
  // A stretch of 1000 against 1 on either side gives the column nearly the whole width. Once it
  // reaches the maximum set by `applyWidth`, the two sides share the rest and centre it.
  row->addStretch(1);
  row->addWidget(_column, 1000);
  row->addStretch(1);

  column->addWidget(buildHeader());

  auto* toolbar = new QWidget(_column);
  auto* toolbarRow = new QHBoxLayout(toolbar);
  toolbarRow->setContentsMargins(0, 0, 0, 0);
  toolbarRow->setSpacing(8);
  auto* leftColumn = new QVBoxLayout;
  leftColumn->setSpacing(4);
  auto* firstRow = new QHBoxLayout;
  firstRow->setSpacing(8);
  firstRow->addWidget(buildAreaBox(), 0, Qt::AlignTop);
  // A holder of its own, so `applyWidth` can move the edit tools to the narrow row and back to
  // this place.
  _toolbarEditSlot = new QWidget(toolbar);
  auto* slotLayout = new QVBoxLayout(_toolbarEditSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  _editTools = buildEditTools();
  slotLayout->addWidget(_editTools);
  firstRow->addWidget(_toolbarEditSlot, 0, Qt::AlignTop);
  firstRow->addStretch(1);
  leftColumn->addLayout(firstRow);
  _zoomRow = buildZoomRow();
  leftColumn->addWidget(_zoomRow, 0, Qt::AlignLeft);
  toolbarRow->addLayout(leftColumn, 1);
  // Page 0 is the nudge box and page 1 the distances; `refreshMode` picks them by these numbers.
  _rightBox = new QStackedWidget(toolbar);
  _rightBox->addWidget(buildNudgeBox());
  _rightBox->addWidget(buildDistancesBox());
  toolbarRow->addWidget(_rightBox, 0, Qt::AlignTop);
  column->addWidget(toolbar);

  // On very narrow windows the edit tools get a scrolling row of their own.
  _narrowToolsRow = new QScrollArea(_column);
  _narrowToolsRow->setFrameShape(QFrame::NoFrame);
  _narrowToolsRow->setWidgetResizable(true);
  _narrowToolsRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _narrowToolsRow->setWidget(new QWidget);
  new QHBoxLayout(_narrowToolsRow->widget());
  _narrowToolsRow->widget()->layout()->setContentsMargins(0, 0, 0, 0);
  _narrowToolsRow->hide();
  column->addWidget(_narrowToolsRow);

  column->addWidget(buildDistanceQuery());
  column->addSpacing(9);

  _viewport = new QScrollArea(_column);
  _viewport->setObjectName(QStringLiteral("partitionViewport"));
  _viewport->setFrameShape(QFrame::StyledPanel);
  // The canvas keeps the size that `layoutCanvas` gives it. A resizable widget would be fitted to
  // the viewport, and zooming would have no room to grow into.
  _viewport->setWidgetResizable(false);
  _viewport->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  _viewport->setFocusPolicy(Qt::NoFocus);
  _viewport->setWidget(_canvas);
  // A resize of the viewport has to resize the canvas too; `eventFilter` passes it to
  // `layoutCanvas`.
  _viewport->viewport()->installEventFilter(this);
  for (QScrollBar* scrollBar : {_viewport->horizontalScrollBar(), _viewport->verticalScrollBar()}) {
    scrollBar->setStyleSheet(QStringLiteral("QScrollBar { width: 6px; height: 6px; }"));
    scrollBar->setFocusPolicy(Qt::NoFocus);
  }
  column->addWidget(_viewport, 1);

  // The calculator keypad must not take the keyboard from the canvas: pointer only.
  CalculatorHost::Options options;
  options.panelInput = CalculatorSheet::Input::PointerOnly;
  auto* host = new CalculatorHost(page, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                                  _shell.overlays, options, this);
  layout->addWidget(host, 1);

  InteractiveBatwaraCanvasState& state = _canvas->state();
  connect(&state, &InteractiveBatwaraCanvasState::areasChanged, this, &AutoCadBatwaraScreen::showAreas);
  _areasTimer.setSingleShot(true);
  connect(&_areasTimer, &QTimer::timeout, this, &AutoCadBatwaraScreen::rebuildAreas);
  _canvas->installEventFilter(this);
  connect(&state, &InteractiveBatwaraCanvasState::changed, this, &AutoCadBatwaraScreen::canvasChanged);
  connect(&state, &InteractiveBatwaraCanvasState::selectionChanged, this, &AutoCadBatwaraScreen::refreshTools);
  connect(&state, &InteractiveBatwaraCanvasState::updated, this, &AutoCadBatwaraScreen::refreshTools);
  connect(&state, &InteractiveBatwaraCanvasState::message, this, [this](const QString& text, int ms) {
    _shell.overlays.showSnackBar(text, Theme::color(Theme::Role::SnackBar), ms);
  });
  // The canvas sends a factor, not a difference, so steps grow with the zoom: a factor of 1.1 asks
  // for 2.2 at zoom 2.0 and for 4.4 at 4.0.
  connect(_canvas, &InteractiveBatwaraCanvas::zoomStep, this,
          [this](double factor) { zoomWithFocus(_editor.zoom() * factor); });
  connect(_canvas, &InteractiveBatwaraCanvas::arrowPressed, this, &AutoCadBatwaraScreen::arrowKey);
  // Scroll values grow to the right and downwards, so the delta is subtracted to make the drawing
  // follow it: a delta of 12 in x takes a bar at 50 to 38.
  connect(_canvas, &InteractiveBatwaraCanvas::panDrag, this, [this](const QPointF& delta) {
    if (!_editor.panEnabled()) return;
    QScrollBar* h = _viewport->horizontalScrollBar();
    QScrollBar* v = _viewport->verticalScrollBar();
    h->setValue(h->value() - int(std::lround(delta.x())));
    v->setValue(v->value() - int(std::lround(delta.y())));
  });
  // The areas are listed in the provider's units as well, so a change there rebuilds the list even
  // though no line has moved.
  connect(&_shell.context.unitProvider(), &GlobalAreaUnitProvider::changed, this,
          [this] { rebuildAreas(); });

  // The shortcuts work while the focus is on this screen or one of its children. The editing ones
  // check the mode themselves, because hiding the edit tools in View mode does not switch off
  // their keys.
  const auto shortcut = [this](const QKeySequence& keys, auto slot) {
    auto* s = new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
    connect(s, &QShortcut::activated, this, slot);
  };
  shortcut(QKeySequence::Undo, [this] { if (_editor.isEditMode()) _canvas->state().undo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { if (_editor.isEditMode()) _canvas->state().redo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { if (_editor.isEditMode()) _canvas->state().redo(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_N), [this] { if (_editor.isEditMode()) _canvas->state().tryAddCutLine(); });
  shortcut(QKeySequence(Qt::Key_Delete), [this] { if (_editor.isEditMode()) _canvas->state().removeCutLine(); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_L), [this] { if (_editor.isEditMode()) _canvas->state().toggleLockSelectedLine(); });
  // On many keyboards plus is the shifted equals key, so both combinations zoom in.
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { slideZoom(_editor.zoom() + kZoomStep); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { slideZoom(_editor.zoom() + kZoomStep); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { slideZoom(_editor.zoom() - kZoomStep); });
  shortcut(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { showSaveDialog(); });
  shortcut(QKeySequence(Qt::Key_Escape), [this] { _shell.navigator.pop(); });

  // Comes after the connections, so signals raised by the load reach the screen, and before the
  // refreshes below, which read the loaded points.
  if (saved) _canvas->state().loadFromProject(*_project);
  // Focus given to the screen goes to the canvas, which reports the arrow keys.
  setFocusProxy(_canvas);
  refreshMode();
  viewChanged();
  applyWidth();
}

AutoCadBatwaraScreen::~AutoCadBatwaraScreen() {
  // The repeater is a child object and outlives this body. Its functions use the step field and
  // the canvas, so it is stopped before anything is taken apart.
  _repeater->stop();
  // Gone before the canvas, so a change still waiting for its autosave is written with the
  // canvas's lines (the storage outlives the screen and finishes the write).
  delete _autosave;
}

QWidget* AutoCadBatwaraScreen::buildHeader() {
  auto* header = new QWidget(_column);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(4, 0, 4, 0);
  _nameLabel = plainLabel(_project->name, header);
  _nameLabel->setObjectName(QStringLiteral("projectName"));
  _nameLabel->setAccessibleName(QStringLiteral("Project name"));
  _nameLabel->setMinimumWidth(40);
  // With this policy a long name does not widen the window. The label may become narrower than its
  // text, and the event filter then has `showName` shorten the name at each resize.
  _nameLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _nameLabel->installEventFilter(this);
  QFont font = _nameLabel->font();
  font.setWeight(QFont::Bold);
  font.setPointSizeF(font.pointSizeF() * 1.15);
  _nameLabel->setFont(font);
  row->addWidget(_nameLabel, 1);
  _modeLabel = plainLabel(QStringLiteral("Edit"), header);
  row->addWidget(_modeLabel);
  _modeSwitch = new ToggleSwitch(QStringLiteral("Edit mode"), header);
  // Set before the connection is made, since `setEditMode` uses widgets that do not exist yet at
  // this point.
  _modeSwitch->setChecked(true);
  connect(_modeSwitch, &ToggleSwitch::toggled, this, &AutoCadBatwaraScreen::setEditMode);
  row->addWidget(_modeSwitch);
  return header;
}

// Makes a button and files it in `_tools` with its tool number as a property, which is how `tool`
// finds it again. The button has no parent until a layout takes it in.
QToolButton* AutoCadBatwaraScreen::toolButton(Tool tool, const QString& iconName, const QString& name) {
  auto* button = new QToolButton;
  button->setObjectName(QStringLiteral("partitionTool"));
  button->setProperty("tool", int(tool));
  button->setIcon(Theme::icon(iconName, Theme::nearBlack(), 22));
  button->setIconSize(QSize(22, 22));
  button->setAccessibleName(name);
  button->setToolTip(name);
  button->setFocusPolicy(Qt::StrongFocus);
  EnterKeyPress::install(button);
  _tools.append(button);
  return button;
}

// Searches by the property set in `toolButton` and gives null for a tool that has not been built.
// The refresh methods use the result directly, so they may run only after the edit tools and the
// zoom row exist.
QToolButton* AutoCadBatwaraScreen::tool(Tool which) const {
  for (QToolButton* button : _tools)
    if (button->property("tool").toInt() == int(which)) return button;
  return nullptr;
}

// The buttons act on the canvas's state directly, except for pan, which belongs to `_editor` and
// goes through `togglePan`.
QWidget* AutoCadBatwaraScreen::buildEditTools() {
  auto* tools = new QWidget;
  tools->setObjectName(QStringLiteral("partitionTools"));
  auto* grid = new QGridLayout(tools);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  InteractiveBatwaraCanvasState& state = _canvas->state();
  QToolButton* add = toolButton(Tool::AddLine, QStringLiteral("add"), QStringLiteral("Add cut line"));
  connect(add, &QToolButton::clicked, &state, &InteractiveBatwaraCanvasState::tryAddCutLine);
  QToolButton* remove = toolButton(Tool::RemoveLine, QStringLiteral("remove"), QStringLiteral("Remove cut line"));
  connect(remove, &QToolButton::clicked, &state, &InteractiveBatwaraCanvasState::removeCutLine);
  QToolButton* undo = toolButton(Tool::Undo, QStringLiteral("undo"), QStringLiteral("Undo"));
  connect(undo, &QToolButton::clicked, &state, &InteractiveBatwaraCanvasState::undo);
  QToolButton* redo = toolButton(Tool::Redo, QStringLiteral("redo"), QStringLiteral("Redo"));
  connect(redo, &QToolButton::clicked, &state, &InteractiveBatwaraCanvasState::redo);
  QToolButton* lock = toolButton(Tool::Lock, QStringLiteral("lock_open"), QStringLiteral("Lock line"));
  connect(lock, &QToolButton::clicked, &state, &InteractiveBatwaraCanvasState::toggleLockSelectedLine);
  QToolButton* pan = toolButton(Tool::Pan, QStringLiteral("pan_tool"), QStringLiteral("Pan mode"));
  connect(pan, &QToolButton::clicked, this, &AutoCadBatwaraScreen::togglePan);
  // `toolButton` used the plain name as the tool tip; these add the keys, which are bound in the
  // constructor and have to match it.
  add->setToolTip(QStringLiteral("Add cut line (Ctrl+N)"));
  remove->setToolTip(QStringLiteral("Remove cut line (Delete)"));
  undo->setToolTip(QStringLiteral("Undo (Ctrl+Z)"));
  redo->setToolTip(QStringLiteral("Redo (Ctrl+Y)"));
  grid->addWidget(add, 0, 0);
  grid->addWidget(remove, 0, 1);
  grid->addWidget(undo, 1, 0);
  grid->addWidget(redo, 1, 1);
  grid->addWidget(lock, 2, 0);
  grid->addWidget(pan, 2, 1);
  return tools;
}

QWidget* AutoCadBatwaraScreen::buildZoomRow() {
  auto* zoom = new QWidget;
  auto* row = new QHBoxLayout(zoom);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  QToolButton* out = toolButton(Tool::ZoomOut, QStringLiteral("zoom_out"), QStringLiteral("Zoom out"));
  QToolButton* in = toolButton(Tool::ZoomIn, QStringLiteral("zoom_in"), QStringLiteral("Zoom in"));
  out->setAutoRaise(true);
  in->setAutoRaise(true);
  _zoomSlider = new QSlider(Qt::Horizontal, zoom);
  _zoomSlider->setRange(0, kZoomSteps);
  // A page step of 3 changes the zoom by 0.9.
  _zoomSlider->setPageStep(3);
  _zoomSlider->setAccessibleName(QStringLiteral("Zoom"));
  connect(_zoomSlider, &QSlider::valueChanged, this, [this](int value) {
    const double zoom = BatwaraEditorState::kMinZoom + value * kZoomStep;
    // Skips a position that the current zoom already rounds to. At zoom 2.0 the slider stands at
    // 3, and acting on that 3 would pull the zoom down to 1 + 3 * 0.3 = 1.9.
    if (sliderValue(_editor.zoom()) != value) slideZoom(zoom);
  });
  // Both buttons go through the slider, whose range then limits them. They count from its rounded
  // position: at zoom 2.0 (step 3) zooming in gives step 4, which is 2.2, and zooming out gives
  // step 2, which is 1.6.
  connect(out, &QToolButton::clicked, this, [this] { _zoomSlider->setValue(_zoomSlider->value() - 1); });
  connect(in, &QToolButton::clicked, this, [this] { _zoomSlider->setValue(_zoomSlider->value() + 1); });
  row->addWidget(out);
  row->addWidget(_zoomSlider, 1);
  row->addWidget(in);
  zoom->setFixedWidth(207);
  return zoom;
}

QWidget* AutoCadBatwaraScreen::buildAreaBox() {
  auto* box = new QScrollArea;
  box->setObjectName(QStringLiteral("partitionAreas"));
  box->setFixedHeight(110);
  box->setMinimumWidth(180);
  box->setMaximumWidth(260);
  box->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  box->setWidgetResizable(true);
  // Keeps Tab and clicks on the list from taking the keyboard away from the canvas.
  box->setFocusPolicy(Qt::NoFocus);
  _areaBox = new PieceAreaBox;
  box->setWidget(_areaBox);
  return box;
}

QWidget* AutoCadBatwaraScreen::buildNudgeBox() {
  _nudgeBox = new QWidget;
  _nudgeBox->setObjectName(QStringLiteral("partitionNudge"));
  _nudgeBox->setAttribute(Qt::WA_StyledBackground);
  _nudgeBox->setFixedWidth(90);
  auto* column = new QVBoxLayout(_nudgeBox);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(0);
  _stepField = new QLineEdit(_nudgeBox);
  _stepField->setObjectName(QStringLiteral("partitionStep"));
  _stepField->setText(QStringLiteral("0.5"));
  _stepField->setPlaceholderText(QStringLiteral("0.5"));
  _stepField->setAlignment(Qt::AlignCenter);
  _stepField->setFixedHeight(28);
  _stepField->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  _stepField->setAccessibleName(QStringLiteral("Nudge step in feet"));
  _stepField->setToolTip(_stepField->accessibleName());
  column->addWidget(_stepField);
  // Directions are in the drawing's coordinates, where up is +y, unlike in widgets. They have
  // length 1 and are multiplied by the step later.
  const struct {
    int key;
    const char* icon;
    const char* name;
    QPointF direction;
  } arrows[] = {{Qt::Key_Up, "keyboard_arrow_up", "Nudge up", {0, 1}},
                {Qt::Key_Left, "keyboard_arrow_left", "Nudge left", {-1, 0}},
                {Qt::Key_Right, "keyboard_arrow_right", "Nudge right", {1, 0}},
                {Qt::Key_Down, "keyboard_arrow_down", "Nudge down", {0, -1}}};
  for (const auto& arrow : arrows) {
    auto* button = new HoldHighlightButton(QLatin1String(arrow.icon), QLatin1String(arrow.name), _nudgeBox);
    // Lets `nudgeButton` find the button by its arrow key.
    button->setProperty("key", arrow.key);
    // Copied because the lambdas outlive the local table.
    const QPointF direction = arrow.direction;
    connect(button, &HoldHighlightButton::tapped, this, [this, direction] { nudge(direction); });
    // A tap moves the point once through `nudge`; a hold hands the direction to the repeater,
    // which runs until the hold ends.
    connect(button, &HoldHighlightButton::holdStarted, this, [this, direction] { _repeater->start(direction); });
    connect(button, &HoldHighlightButton::holdEnded, _repeater, &NudgeRepeater::stop);
    _nudgeButtons.append(button);
  }
  // The numbers follow the table above: 0 up, 1 left, 2 right, 3 down.
  column->addWidget(_nudgeButtons[0], 0, Qt::AlignHCenter);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(13);
  middle->addStretch(1);
  middle->addWidget(_nudgeButtons[1]);
  middle->addWidget(_nudgeButtons[2]);
  middle->addStretch(1);
  column->addLayout(middle);
  column->addWidget(_nudgeButtons[3], 0, Qt::AlignHCenter);
  return _nudgeBox;
}

// Gives null for a key other than the four arrows.
HoldHighlightButton* AutoCadBatwaraScreen::nudgeButton(int key) const {
  for (HoldHighlightButton* button : _nudgeButtons)
    if (button->property("key").toInt() == key) return button;
  return nullptr;
}

QWidget* AutoCadBatwaraScreen::buildDistancesBox() {
  auto* box = new QScrollArea;
  box->setObjectName(QStringLiteral("partitionDistances"));
  box->setAccessibleName(QStringLiteral("Distances"));
  box->setFixedSize(kDistancesBox);
  box->setWidgetResizable(true);
  auto* inner = new QWidget;
  inner->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* column = new QVBoxLayout(inner);
  column->setContentsMargins(4, 4, 4, 4);
  column->setSpacing(2);
  auto* heading = plainLabel(QStringLiteral("Distances"), inner);
  QFont font = heading->font();
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  column->addWidget(heading);
  _distancesList = plainLabel(QString(), inner);
  // A long line scrolls sideways instead of breaking, so each result keeps to one line.
  _distancesList->setWordWrap(false);
  column->addWidget(_distancesList);
  column->addStretch(1);
  box->setWidget(inner);
  _distancesBox = box;
  return box;
}

QWidget* AutoCadBatwaraScreen::buildDistanceQuery() {
  auto* query = new QWidget(_column);
  auto* column = new QVBoxLayout(query);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(4);
  _distanceField = new QLineEdit(query);
  _distanceField->setObjectName(QStringLiteral("partitionQuery"));
  _distanceField->setFixedHeight(32);
  _distanceField->setPlaceholderText(QStringLiteral("i-e, i-n OR p,o,l,m"));
  _distanceField->setAccessibleName(QStringLiteral("Distance between named points"));
  _distanceField->addAction(Theme::icon(QStringLiteral("search"), Theme::color(Theme::Role::MutedText), 18),
                            QLineEdit::LeadingPosition);
  // Results follow the typing; no Enter is needed.
  connect(_distanceField, &QLineEdit::textChanged, this, &AutoCadBatwaraScreen::updateDistances);
  column->addWidget(_distanceField);
  _distanceRow = new QScrollArea(query);
  _distanceRow->setFrameShape(QFrame::NoFrame);
  _distanceRow->setWidgetResizable(true);
  _distanceRow->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _distanceRow->setFixedHeight(30);
  _distanceRow->setFocusPolicy(Qt::NoFocus);
  _distanceRowText = plainLabel(QString(), nullptr);
  _distanceRowText->setObjectName(QStringLiteral("distanceResults"));
  _distanceRowText->setAccessibleName(QStringLiteral("Distances"));
  _distanceRow->setWidget(_distanceRowText);
  // Takes no room until `updateDistances` has a result to show.
  _distanceRow->hide();
  column->addWidget(_distanceRow);
  return query;
}

// Moves the selected point once, by the direction times the step: up with a step of 0.5 is (0,
// 0.5). The field is parsed at each call, so an edited step counts from the next nudge on.
void AutoCadBatwaraScreen::nudge(const QPointF& direction) {
  if (!_editor.isEditMode()) return;
  _canvas->state().nudgeSelectedPoint(direction * NudgeStep::parse(_stepField->text()));
}

// Reached from the canvas's `arrowPressed` and from `keyPressEvent`. A key that is no arrow yields
// no offset, and nothing moves.
void AutoCadBatwaraScreen::arrowKey(int key) {
  if (!_editor.isEditMode()) return;
  if (const std::optional<QPointF> offset = NudgeStep::arrowKeyOffset(key, NudgeStep::parse(_stepField->text())))
    _canvas->state().nudgeSelectedPoint(*offset);
}

void AutoCadBatwaraScreen::keyPressEvent(QKeyEvent* event) {
  // Arrow keys that no control used (a tool button, the switch) nudge too.
  if (_editor.isEditMode() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      NudgeStep::arrowKeyOffset(event->key(), 1)) {
    // The step of 1 above serves just to ask whether the key is an arrow; the real step is read
    // from the field here.
    arrowKey(event->key());
    event->accept();
    return;
  }
  QWidget::keyPressEvent(event);
}

void AutoCadBatwaraScreen::mousePressEvent(QMouseEvent* event) {
  // A click on the page outside any control takes the keyboard out of the text fields.
  if (QWidget* focus = focusWidget(); qobject_cast<QLineEdit*>(focus)) _canvas->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

QStringList AutoCadBatwaraScreen::areaTexts() const { return _areaBox->texts(); }

void AutoCadBatwaraScreen::showAreas() {
  // While an end is dragged the list follows at most every kDragAreasMs: rebuilding a few hundred
  // lines of text on every mouse move would cost more than the drawing.
  if (_canvas->state().dragHandle()) {
    // A running timer is left alone. Restarting it at each move would put the rebuild off until
    // the pointer rests.
    if (!_areasTimer.isActive()) _areasTimer.start(kDragAreasMs);
    return;
  }
  // Drops a rebuild still waiting from a drag, since the list is rebuilt right now.
  _areasTimer.stop();
  rebuildAreas();
}

void AutoCadBatwaraScreen::rebuildAreas() {
  QList<PieceAreaBox::Line> lines;
  const ProviderUnitConverter converter(_shell.context.unitProvider());
  // With no unit to list, a null converter goes to `PieceAreaList` instead of one that has nothing
  // to convert to.
  const bool haveUnits = converter.listedUnitCount() > 0 || !converter.splitUnitNames().isEmpty();
  for (const PieceAreaList::Entry& entry :
       PieceAreaList::build(_canvas->state().pieceAreas(), haveUnits ? &converter : nullptr)) {
    // Colours come from the entry's own palette index, so leaving out a hidden entry does not
    // shift the colours of those after it.
    if (!entry.shown) continue;
    const QColor colour = pieceColour(entry.paletteIndex);
    lines.append({entry.text, colour, true});
    for (const QString& unitText : entry.unitTexts) lines.append({unitText, colour, false});
  }
  _areaBox->setLines(lines);
}

// Evaluates the query once for two readouts: the row under the field, with the results side by
// side, and the box of View mode, with one per line. Without results the row disappears, while the
// box says so in a fainter colour.
void AutoCadBatwaraScreen::updateDistances() {
  _distanceResults = DistanceQuery::evaluate(_distanceField->text(), _canvas->state().getNamedPoints());
  _distanceRowText->setText(_distanceResults.join(QStringLiteral("     ")));
  _distanceRow->setVisible(!_distanceResults.isEmpty());
  _distancesList->setText(_distanceResults.isEmpty() ? QStringLiteral("No distance") : _distanceResults.join(u'\n'));
  _distancesList->setStyleSheet(_distanceResults.isEmpty()
                                    ? QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::FaintText)))
                                    : QString());
  _distancesList->setAccessibleName(_distancesList->text());
}

void AutoCadBatwaraScreen::canvasChanged() {
  // Moved points change the distances though the query text is the same. With an empty query the
  // evaluation is skipped.
  if (!_distanceField->text().trimmed().isEmpty()) updateDistances();
}

void AutoCadBatwaraScreen::refreshTools() {
  InteractiveBatwaraCanvasState& state = _canvas->state();
  // Whether a line may be added looks at every pair of lines: not on every step of a drag, but
  // once it ends.
  if (state.dragHandle()) return;
  const bool canAdd = state.canAddCutLine();
  QToolButton* add = tool(Tool::AddLine);
  // The button is greyed through its icon but stays enabled, so it can still take the focus and a
  // click, and its tool tip tells what is missing.
  add->setIcon(Theme::icon(QStringLiteral("add"), canAdd ? Theme::nearBlack() : Theme::color(Theme::Role::FaintText), 22));
  add->setToolTip(canAdd ? QStringLiteral("Add cut line (Ctrl+N)") : QStringLiteral("Complete this cut first"));
  add->setAccessibleDescription(canAdd ? QString() : QStringLiteral("Complete this cut first"));
  const bool locked = state.isSelectedLineLocked();
  QToolButton* lock = tool(Tool::Lock);
  lock->setIcon(Theme::icon(locked ? QStringLiteral("lock") : QStringLiteral("lock_open"), Theme::nearBlack(), 22));
  lock->setAccessibleName(locked ? QStringLiteral("Unlock line") : QStringLiteral("Lock line"));
  lock->setToolTip(lock->accessibleName() + QStringLiteral(" (Ctrl+L)"));
  // With a single line the button is disabled; from two lines on it works.
  tool(Tool::RemoveLine)->setEnabled(state.cutLines().size() > 1);
  tool(Tool::Undo)->setEnabled(state.canUndo());
  tool(Tool::Redo)->setEnabled(state.canRedo());
}

// Brings the pan button, canvas, autosave, slider and scroll bars in line with `_editor`. Nothing
// here listens to `_editor` itself, so code that changes zoom, pan or mode has to call this
// afterwards.
void AutoCadBatwaraScreen::viewChanged() {
  const bool canPan = _editor.canPan();
  const bool pan = _editor.panEnabled();
  QToolButton* panButton = tool(Tool::Pan);
  // Pan that is on can always be switched off, also at zoom 1 (a saved project may open so).
  panButton->setEnabled(canPan || pan);
  panButton->setCheckable(true);
  panButton->setChecked(pan);
  const QColor colour = !canPan ? Theme::color(Theme::Role::FaintText) : pan ? pieceColour(2) : Theme::nearBlack();
  panButton->setIcon(Theme::icon(pan ? QStringLiteral("pan_tool") : QStringLiteral("back_hand"), colour, 22));
  panButton->setToolTip(canPan ? QStringLiteral("Pan mode") : QStringLiteral("Zoom to enable pan"));
  panButton->setAccessibleDescription(panButton->toolTip());
  _canvas->setPanEnabled(pan);
  _autosave->setView(_editor.zoom(), pan);
  {
    // Blocked because the slider's `valueChanged` leads to `slideZoom`, which would start another
    // zoom from inside this refresh.
    const QSignalBlocker block(_zoomSlider);
    _zoomSlider->setValue(sliderValue(_editor.zoom()));
  }
  _zoomSlider->setAccessibleDescription(QStringLiteral("%1 times").arg(_editor.zoom(), 0, 'f', 1));
  // Fixed on or off, not "as needed": the canvas's size is worked out from the viewport's, and
  // bars that came and went with the canvas would change the viewport in turn.
  const Qt::ScrollBarPolicy bars = canPan ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
  _viewport->setHorizontalScrollBarPolicy(bars);
  _viewport->setVerticalScrollBarPolicy(bars);
  // The views scroll only while panning.
  _viewport->horizontalScrollBar()->setEnabled(pan);
  _viewport->verticalScrollBar()->setEnabled(pan);
  // Comes last, since showing or hiding the bars changes the viewport's size.
  layoutCanvas();
}

void AutoCadBatwaraScreen::refreshMode() {
  const bool edit = _editor.isEditMode();
  _modeLabel->setText(edit ? QStringLiteral("Edit") : QStringLiteral("View"));
  {
    // Blocked because `toggled` is connected to `setEditMode`, which calls this method.
    const QSignalBlocker block(_modeSwitch);
    _modeSwitch->setChecked(edit);
  }
  _editTools->setVisible(edit);
  _narrowToolsRow->setVisible(edit && _narrow);
  _rightBox->setCurrentIndex(edit ? 0 : 1);
  // A stacked widget asks for room for its largest page, so it is fixed to the size of the page
  // shown; the nudge page gets at least 90 px of width.
  _rightBox->setFixedSize(edit ? _nudgeBox->sizeHint().expandedTo(QSize(90, 0)) : kDistancesBox);
  // The repeater's move does not check the mode, so a hold still running has to end here or it
  // would go on moving the point in View mode.
  if (!edit) _repeater->stop();
  updateDistances();
}

void AutoCadBatwaraScreen::setEditMode(bool edit) {
  // Changed before both refreshes, which read it. Pan depends on the mode as well, hence
  // `viewChanged` after `refreshMode`.
  _editor.setEditMode(edit);
  refreshMode();
  viewChanged();
}

void AutoCadBatwaraScreen::togglePan() {
  // At a zoom too low for panning, a click gets through just to switch pan off.
  if (!_editor.canPan() && !_editor.panEnabled()) return;
  if (!_editor.isEditMode()) return;  // View mode pans always
  _editor.togglePan();
  viewChanged();
}

void AutoCadBatwaraScreen::slideZoom(double zoom) {
  // `std::clamp` hands NaN back unchanged, so it has to be dropped before it reaches the zoom.
  if (std::isnan(zoom)) return;
  const double clamped = std::clamp(zoom, BatwaraEditorState::kMinZoom, BatwaraEditorState::kMaxZoom);
  zoomWithFocus(clamped);
  // Pan still on at or below `kPanFromZoom` is put to the editor's own `slideZoom`, and the
  // controls are refreshed again to show the outcome.
  if (clamped <= BatwaraEditorState::kPanFromZoom && _editor.panEnabled()) {
    _editor.slideZoom(clamped);
    viewChanged();
  }
}

// Sets the zoom and, if a point is highlighted, glides the scroll bars so that the point keeps its
// place in the viewport. Without such a point the bars are left as `viewChanged` leaves them.
void AutoCadBatwaraScreen::zoomWithFocus(double zoom) {
  InteractiveBatwaraCanvasState& state = _canvas->state();
  const std::optional<QPointF> focus = state.highlightedTouchPoint();
  // Size and offset are read before `viewChanged`, which resizes the canvas and with it the range
  // of the bars.
  const QSizeF oldSize = _canvas->size();
  const QPoint oldOffset(_viewport->horizontalScrollBar()->value(), _viewport->verticalScrollBar()->value());
  if (!_editor.setZoom(zoom)) return;
  // Stays suspended until the glide has ended. Each way out from here on has to resume it: at once
  // if there is no glide, else in the `finished` handler.
  state.suspendValidation();
  viewChanged();
  if (!focus || oldSize.isEmpty()) {
    state.resumeValidation();
    return;
  }
  // The highlighted point stays where it was in the viewport: its place on the old canvas less
  // the old offset, found again on the new canvas.
  const QPointF before = state.worldToScreenPublic(*focus, oldSize) - QPointF(oldOffset);
  const QPointF after = state.worldToScreenPublic(*focus, QSizeF(_canvas->size()));
  auto* glide = new QParallelAnimationGroup(this);
  // This is the new scroll offset. A point at 300 on the old canvas with an offset of 100 stands
  // at 200 in the viewport; if it lies at 600 on the new canvas, the bar has to go to 400.
  const QPointF target = after - before;
  for (QScrollBar* scrollBar : {_viewport->horizontalScrollBar(), _viewport->verticalScrollBar()}) {
    const bool horizontal = scrollBar->orientation() == Qt::Horizontal;
    auto* move = new QPropertyAnimation(scrollBar, "value", glide);
    move->setDuration(kFocusScrollMs);
    move->setEasingCurve(QEasingCurve::OutCubic);
    move->setStartValue(scrollBar->value());
    const double wanted = horizontal ? target.x() : target.y();
    // A value that is not finite becomes 0, as `lround` has no defined result for it. The clamp
    // stops the glide at the canvas's edge, where the point cannot keep its place.
    move->setEndValue(std::clamp(int(std::lround(std::isfinite(wanted) ? wanted : 0.0)), 0, scrollBar->maximum()));
  }
  // The guarded pointer turns null if the canvas is destroyed before the glide ends.
  QPointer<InteractiveBatwaraCanvas> canvas(_canvas);
  connect(glide, &QParallelAnimationGroup::finished, this, [canvas] {
    if (canvas) canvas->state().resumeValidation();
  });
  glide->start(QAbstractAnimation::DeleteWhenStopped);
}

// Sizes the canvas to the viewport times the zoom: 800 by 500 at 1.5 gives 1200 by 750. A viewport
// without a size yet is skipped; its next resize event leads back here.
void AutoCadBatwaraScreen::layoutCanvas() {
  const QSize available = _viewport->viewport()->size();
  if (available.isEmpty()) return;
  const double zoom = _editor.zoom();
  _canvas->resize(int(std::lround(available.width() * zoom)), int(std::lround(available.height() * zoom)));
}

bool AutoCadBatwaraScreen::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the release before the canvas does. Called directly, both updates could still
  // find a drag handle and hold back, hence the timer of 0 ms.
  if (watched == _canvas && event->type() == QEvent::MouseButtonRelease) {
    // After the canvas has ended the drag: the tools and areas held back during it catch up.
    QTimer::singleShot(0, this, [this] {
      refreshTools();
      showAreas();
    });
  }
  if (event->type() == QEvent::Resize) {
    // Checked for null because `buildHeader` puts this filter on the name label before the
    // viewport is made.
    if (_viewport && watched == _viewport->viewport()) layoutCanvas();
    if (watched == _nameLabel) showName();
  }
  return QWidget::eventFilter(watched, event);
}

void AutoCadBatwaraScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWidth();
}

void AutoCadBatwaraScreen::showName() {
  // Shortens the stored name, not the label's text, which may have lost its end already; a wider
  // label thus gets the full name back.
  _nameLabel->setText(_nameLabel->fontMetrics().elidedText(_project->name, Qt::ElideRight, _nameLabel->width()));
  _nameLabel->setToolTip(_project->name);
}

// Goes by the window's width, not the screen's own. Above 1100 px the column may take 1500, from
// 701 to 1100 it may take 1100, which is at least the window, and below that it has no limit.
void AutoCadBatwaraScreen::applyWidth() {
  const int width = window()->width();
  _column->setMaximumWidth(width > 1100 ? 1500 : width > 700 ? 1100 : QWIDGETSIZE_MAX);
  const bool narrow = width < kNarrowBelow;
  _zoomRow->setFixedWidth(narrow ? 157 : 207);
  // The rest runs when the limit is crossed, not at each resize: 354 is narrow, 355 is not.
  if (narrow == _narrow) return;
  _narrow = narrow;
  QWidget* home = narrow ? _narrowToolsRow->widget() : _toolbarEditSlot;
  // Adding the tools to the other layout takes them out of the first. `refreshMode` then decides
  // whether the narrow row shows.
  home->layout()->addWidget(_editTools);
  refreshMode();
}

// Frames `middle` with a title above and the buttons at the lower right, shows it as an overlay
// and returns the content widget. `middle` and the buttons become children of that content. A
// dialog already open is closed first, so this screen has one at most.
QWidget* AutoCadBatwaraScreen::openDialogFrame(const QString& title, QWidget* middle, QList<QWidget*> buttons,
                                                bool dismissOnOutsideTap) {
  closeDialog();
  auto* content = new QWidget;
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* heading = plainLabel(title, content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  heading->setAccessibleName(title);
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 1.35);
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  column->addWidget(heading);
  column->addWidget(middle, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QWidget* button : buttons) {
    button->setParent(content);
    row->addWidget(button);
  }
  column->addLayout(row);
  // Bound to the content, so Escape closes the dialog while the focus is inside it; the screen's
  // own Escape leaves the screen.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), content, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, this, &AutoCadBatwaraScreen::closeDialog);
  _dialogContent = content;
  _dialog = _shell.overlays.showDialog(content, dismissOnOutsideTap);
  // The entry can also close without `closeDialog`, by a tap outside if that is allowed. Either
  // way the keyboard goes back to the canvas.
  connect(_dialog, &OverlayEntry::closed, this, [this] {
    _dialogContent = nullptr;
    _canvas->setFocus(Qt::OtherFocusReason);
  });
  return content;
}

// With no dialog open this just clears the pointers. Clearing `_dialogContent` is what tells a
// save that finishes late that its dialog has gone.
void AutoCadBatwaraScreen::closeDialog() {
  if (_dialog) _dialog->close();
  _dialog = nullptr;
  _dialogContent = nullptr;
}

void AutoCadBatwaraScreen::showSaveDialog() {
  auto* field = new QLineEdit(_project->name);
  field->setObjectName(QStringLiteral("fileNameField"));
  field->setAccessibleName(QStringLiteral("Project Name"));
  field->setMinimumWidth(300);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"));
  cancel->setObjectName(QStringLiteral("updateLater"));
  auto* save = new QPushButton(QStringLiteral("Save"));
  save->setObjectName(QStringLiteral("updateNow"));
  for (QPushButton* button : {cancel, save}) {
    button->setAccessibleName(button->text());
    EnterKeyPress::install(button);
  }
  QWidget* content = openDialogFrame(QStringLiteral("Save Project"), field, {cancel, save}, false);
  connect(cancel, &QPushButton::clicked, this, &AutoCadBatwaraScreen::closeDialog);
  // The save ends some time after the click, when the dialog may be gone; this pointer is then
  // null.
  QPointer<QWidget> dialog(content);
  const auto accept = [this, field, save, dialog] {
    const QString name = field->text().trimmed();
    // A blank name leaves the old one in place, and the save still goes ahead.
    if (!name.isEmpty()) _project->name = name;
    // Disabled until the result arrives, so a second click starts no second save.
    save->setEnabled(false);
    QPointer<QPushButton> button(save);
    QCoro::connect(_autosave->saveNow(), this, [this, button, dialog](const BatwaraProjectStorage::Outcome& outcome) {
      showName();
      if (!outcome.ok) {
        // The dialog stays, so the user can try again; the failure itself is said by `saved`.
        if (button) button->setEnabled(true);
        return;
      }
      // Closes the dialog only if it is still the one that started the save, not another opened in
      // the meantime.
      if (dialog && dialog == _dialogContent) closeDialog();
      _shell.overlays.showSnackBar(QStringLiteral("Project saved"), Theme::color(Theme::Role::SnackBar), kMessageMs);
    });
  };
  connect(save, &QPushButton::clicked, this, accept);
  connect(field, &QLineEdit::returnPressed, this, accept);
  field->selectAll();
  field->setFocus(Qt::OtherFocusReason);
}

void AutoCadBatwaraScreen::showPlotSelection() {
  // A piece's position in this list gives its letter and its entry in `chosen`. `handOff` reads
  // the pieces again and applies the same positions, so the order has to stay the same while the
  // dialog is open.
  const QList<geometry::Polygon> pieces = _canvas->state().getAllSplitPlots();
  // A copy of the canvas's selection, shared by the lambdas of the rows and of "Done"; toggling
  // rows does not touch the canvas.
  auto chosen = std::make_shared<QList<int>>(_canvas->state().getSelectedPlots());
  auto* list = new QScrollArea;
  list->setWidgetResizable(true);
  list->setFrameShape(QFrame::NoFrame);
  auto* rows = new QWidget;
  auto* rowsLayout = new QVBoxLayout(rows);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(6);
  const QString green = Theme::css(pieceColour(2));
  QColor tint = pieceColour(2);
  tint.setAlpha(40);
  QList<QPushButton*> buttons;
  for (int i = 0; i < pieces.size(); ++i) {
    auto* row = new QPushButton(QStringLiteral("Plot ") + PieceAreaList::letter(i), rows);
    row->setObjectName(QStringLiteral("plotChoice"));
    row->setCheckable(true);
    row->setChecked(chosen->contains(i));
    row->setAccessibleName(row->text());
    row->setMinimumHeight(38);
    row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px 12px; border-radius: 8px;"
                                      " border: 1px solid %1; background: white; }"
                                      "QPushButton:checked { background: %2; border: 2px solid %3; }"
                                      "QPushButton:focus { border: 2px solid %4; }")
                           .arg(Theme::css(Theme::color(Theme::Role::CardBorder)), Theme::css(tint), green,
                                Theme::css(Theme::brand())));
    EnterKeyPress::install(row);
    connect(row, &QPushButton::clicked, this, [chosen, i, row] {
      BatwaraEditorState::toggleChosen(*chosen, i);
      // The click has already flipped the checkable button. The list decides, so the row is set to
      // what `toggleChosen` left there.
      row->setChecked(chosen->contains(i));
    });
    rowsLayout->addWidget(row);
    buttons.append(row);
  }
  if (pieces.isEmpty()) rowsLayout->addWidget(plainLabel(QStringLiteral("No plots yet: add a cut line first."), rows));
  rowsLayout->addStretch(1);
  list->setWidget(rows);
  auto* done = new QPushButton(QStringLiteral("Done"));
  done->setObjectName(QStringLiteral("updateNow"));
  done->setAccessibleName(QStringLiteral("Done"));
  EnterKeyPress::install(done);
  QWidget* content = openDialogFrame(QStringLiteral("Select Plots"), list, {done}, true);
  // The size is fixed, so a long list scrolls inside the dialog instead of stretching it.
  content->setFixedSize(300, 400);
  connect(done, &QPushButton::clicked, this, [this, chosen] {
    // The dialog stays open on an empty choice, since the form needs at least one plot.
    if (chosen->isEmpty()) {
      _shell.overlays.showSnackBar(QStringLiteral("Select at least one plot"), Theme::color(Theme::Role::SnackBar),
                                   kMessageMs);
      return;
    }
    // Built before the dialog closes, because `chosen` lives only as long as the lambdas of the
    // dialog's buttons hold it.
    const LandRecordHandOff value = handOff(*chosen);
    closeDialog();
    _shell.navigator.push(Screens::landRecordForm(_shell, value));
  });
  // Puts the keyboard into the dialog: on the first plot, or on "Done" when there is none.
  if (!buttons.isEmpty()) buttons.first()->setFocus(Qt::OtherFocusReason);
  else done->setFocus(Qt::OtherFocusReason);
}

// Reads the pieces from the canvas at the time of the call. `selectedPlotIndices` keeps positions
// in the full list of pieces, not positions within `plots`.
LandRecordHandOff AutoCadBatwaraScreen::handOff(const QList<int>& chosen) const {
  LandRecordHandOff value;
  value.plots = BatwaraEditorState::handOff(_canvas->state().getAllSplitPlots(), chosen);
  value.title = _project->name;
  value.scaleFactor = 1.0;
  value.selectedPlotIndices = chosen;
  return value;
}

}  // namespace zemlora
