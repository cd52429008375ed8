/*
 * Builds the sheet's sections once and from then on mirrors the unit provider. A control passes
 * the user's choice to the provider, whose `changed` signal runs `refresh` to refill the
 * dropdowns, unit rows and editor cards. Check boxes and switches are written with their signals
 * blocked, so a refresh does not come back as user input. The two editors belong to the sheet, and
 * starting an edit in one scrolls its section into view. The menu of a unit row is put on a popup
 * layer made for the window, so the sheet dismisses it itself.
 */
#include "ui/location_units/location_selector_sheet.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/location_units/custom_area_unit_editor.h"
#include "ui/kit/custom_dropdown.h"
#include "core/location_units/custom_measuring_unit_editor.h"
#include "ui/location_units/custom_unit_editor_card.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/location_units/location_sheet_rules.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/toggle_switch.h"
#include "ui/kit/window_resize_watcher.h"
#include "ui/shell/overlay_host.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr double kSheetHeightShare = 0.85;
constexpr int kScrollMs = 400;
const QString kPinMark = QString::fromUtf8("\xF0\x9F\x93\x8C");  // 📌

// Gives null while the provider has no root or when no country has this key. The result points
// into the provider's own list, so use it at once and do not store it.
const CountryModel* countryByKey(const GlobalAreaUnitProvider& provider, const QString& key) {
  if (!provider.root()) return nullptr;
  for (const CountryModel& country : provider.root()->countries)
    if (country.key == key) return &country;
  return nullptr;
}

// Searches the selected country only: a state of another country is not found, and without a
// selected country the result is null.
const StateModel* stateByKey(const GlobalAreaUnitProvider& provider, const QString& key) {
  if (!provider.selectedCountry()) return nullptr;
  for (const StateModel& state : provider.selectedCountry()->states)
    if (state.key == key) return &state;
  return nullptr;
}

// Searches the selected state only. Row and menu handlers keep a unit's key and come here when
// they run, so a unit that has gone since then gives null and the handler does nothing.
AreaUnitPtr areaUnitByKey(const GlobalAreaUnitProvider& provider, const QString& key) {
  if (!provider.selectedState()) return nullptr;
  for (const AreaUnitPtr& unit : provider.selectedState()->units)
    if (unit->key == key) return unit;
  return nullptr;
}

}  // namespace

// Both editors are built on `_provider`, so that member has to stay declared before them in the
// class.
LocationSelectorSheet::LocationSelectorSheet(Shell shell, QWidget* parent)
    : QWidget(parent),
      _shell(shell),
      _provider(shell.context.unitProvider()),
      _areaEditor(std::make_unique<CustomAreaUnitEditor>(_provider)),
      _measureEditor(std::make_unique<CustomMeasuringUnitEditor>(_provider)) {
  setObjectName(QStringLiteral("locationSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(20, 16, 20, 16);
  column->setSpacing(12);

  auto* handle = new QWidget(this);
  handle->setFixedSize(40, 4);
  handle->setObjectName(QStringLiteral("sheetHandle"));
  column->addWidget(handle, 0, Qt::AlignHCenter);
  auto* heading = new QLabel(QStringLiteral("Select Location & Unit"), this);
  QFont headingFont = heading->font();
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.35);
  headingFont.setWeight(QFont::Bold);
  heading->setFont(headingFont);
  heading->setAccessibleName(heading->text());
  column->addWidget(heading);

  _scroll = new QScrollArea(this);
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("sheetPage"));
  auto* sections = new QVBoxLayout(page);
  sections->setContentsMargins(0, 0, 6, 0);
  sections->setSpacing(12);
  // The page is created without a parent because the scroll area takes ownership of it here. Its
  // layout is already set at this point, which the scroll area needs in order to size the page.
  _scroll->setWidget(page);
  column->addWidget(_scroll, 1);

  // 1. Country
  _country = new CustomDropdown(QString(), page);
  _country->setLabel(QStringLiteral("Country"));
  _country->setOnChanged([this](const QString& key) {
    if (const CountryModel* country = countryByKey(_provider, key)) _provider.setCountry(*country);
    // What was typed in the area-unit editor is dropped with every choice of country, as it is
    // below for a state. The length-unit editor keeps its fields.
    _areaEditor->clearFields();
  });
  sections->addWidget(section(QStringLiteral("Country"), _country));

  // 2. State
  _state = new CustomDropdown(QString(), page);
  _state->setLabel(QStringLiteral("State"));
  _state->setOnChanged([this](const QString& key) {
    if (const StateModel* state = stateByKey(_provider, key)) _provider.setState(*state);
    _areaEditor->clearFields();
  });
  sections->addWidget(section(QStringLiteral("State"), _state));

  // 3. Measuring unit
  _measuring = new CustomDropdown(QString(), page);
  _measuring->setLabel(QStringLiteral("Measuring Unit"));
  _measuring->setOnChanged([this](const QString& key) {
    const std::optional<MeasuringUnitModel> unit = _provider.getMeasuringUnitByKey(key);
    // The lookup's answer counts only if it carries the key that was asked for, so a unit with
    // another key is never selected in its place.
    if (unit && unit->key == key) _provider.setMeasuringUnit(*unit);
  });
  _measuring->setOnTogglePin([this](const QString& key) { _provider.togglePin(key); });
  _measuring->setOnDelete([this](const QString& key) { _provider.deleteCustomMeasuringUnit(key); });
  _measuring->setOnEdit([this](const QString& key) { _measureEditor->beginEdit(key); });
  sections->addWidget(section(QStringLiteral("Measuring Unit"), _measuring));

  // 4. Length-unit editor
  _measureCard = new CustomUnitEditorCard(*_measureEditor, page);
  // The title label is handed back through the last argument because this title changes later,
  // when the editor reports a change.
  _measureSection = section(_measureEditor->sectionTitle(), _measureCard, &_measureSectionTitle);
  sections->addWidget(_measureSection);

  // 5. Unit size
  _size = new CustomDropdown(QString(), page);
  _size->setLabel(QStringLiteral("Unit Size"));
  _size->setOnChanged([this](const QString& key) {
    if (!key.isEmpty()) _provider.setUnitSize(key);  // the "Standard" placeholder changes nothing
  });
  sections->addWidget(section(QStringLiteral("Unit Size"), _size));

  // 6. Units
  _unitsBox = new QWidget(page);
  _unitsLayout = new QVBoxLayout(_unitsBox);
  _unitsLayout->setContentsMargins(0, 0, 0, 0);
  _unitsLayout->setSpacing(0);
  sections->addWidget(section(QStringLiteral("Units (multiple allowed)"), _unitsBox));

  // 7. Area-unit editor
  _areaCard = new CustomUnitEditorCard(*_areaEditor, page);
  _areaSection = section(_areaEditor->sectionTitle(), _areaCard, &_areaSectionTitle);
  sections->addWidget(_areaSection);

  // 8. Display mode
  auto* display = new QWidget(page);
  auto* displayRow = new QHBoxLayout(display);
  displayRow->setContentsMargins(0, 0, 0, 0);
  auto* texts = new QVBoxLayout();
  auto* splitTitle = new QLabel(QStringLiteral("Split connected units"), display);
  splitTitle->setObjectName(QStringLiteral("splitTitle"));
  auto* splitSubtitle = new QLabel(QString::fromUtf8("Show result as Bigha → Kattha → Dhur"), display);
  splitSubtitle->setObjectName(QStringLiteral("splitSubtitle"));
  texts->addWidget(splitTitle);
  texts->addWidget(splitSubtitle);
  displayRow->addLayout(texts, 1);
  _splitMode = new ToggleSwitch(QStringLiteral("Split connected units"), display);
  _splitMode->setAccessibleDescription(splitSubtitle->text());
  displayRow->addWidget(_splitMode);
  connect(_splitMode, &ToggleSwitch::toggled, this, [this](bool on) { _provider.setSplitMode(on); });
  sections->addWidget(section(QStringLiteral("Display Mode"), display));
  sections->addStretch(1);

  _done = new QPushButton(QStringLiteral("Done"), this);
  _done->setObjectName(QStringLiteral("doneButton"));
  _done->setAccessibleName(QStringLiteral("Done"));
  _done->setMinimumHeight(46);
  _done->setCursor(Qt::PointingHandCursor);
  column->addWidget(_done);
  connect(_done, &QPushButton::clicked, this, &LocationSelectorSheet::doneRequested);

  // Takes both titles from the editors again. It is connected to both `changed` signals, so it
  // does not matter which editor spoke.
  auto editorTitles = [this] {
    _areaSectionTitle->setText(_areaEditor->sectionTitle());
    _measureSectionTitle->setText(_measureEditor->sectionTitle());
  };
  connect(_areaEditor.get(), &CustomUnitEditor::changed, this, editorTitles);
  connect(_measureEditor.get(), &CustomUnitEditor::changed, this, editorTitles);
  connect(_areaEditor.get(), &CustomUnitEditor::editStarted, this, [this] { scrollIntoView(_areaSection); });
  connect(_measureEditor.get(), &CustomUnitEditor::editStarted, this, [this] { scrollIntoView(_measureSection); });
  // Every change of the provider leads to a full refresh, including the changes made by this
  // sheet's own controls. The handlers above therefore do not update any widget themselves.
  connect(&_provider, &GlobalAreaUnitProvider::changed, this, &LocationSelectorSheet::refresh);
  // Installed after the overlay layer's own watch, so it runs first (filters run newest first) and
  // the sheet's new height is known when the layer lays it out again.
  new WindowResizeWatcher(this, [this] { updateGeometry(); });
  refresh();
}

// The menu's layer is made for the window and not for the sheet, so an open menu has to be
// dismissed before the sheet goes.
LocationSelectorSheet::~LocationSelectorSheet() { removeAreaMenu(); }

// The sheet is created without a parent and handed to the overlay host. "Done" closes the returned
// entry, and the sheet itself knows nothing of how it is shown.
OverlayEntry* LocationSelectorSheet::show(Shell shell) {
  auto* sheet = new LocationSelectorSheet(shell);
  OverlayEntry* entry = shell.overlays.showBottomSheet(sheet, true);
  connect(sheet, &LocationSelectorSheet::doneRequested, entry, &OverlayEntry::close);
  return entry;
}

// Wraps `content` in a titled box. The box starts under the content's present parent, and adding
// the content to the layout then moves it into the box. `titleLabel` may be null when the title
// stays fixed.
QWidget* LocationSelectorSheet::section(const QString& title, QWidget* content, QLabel** titleLabel) {
  auto* box = new QWidget(content->parentWidget());
  box->setObjectName(QStringLiteral("sheetSection"));
  box->setAttribute(Qt::WA_StyledBackground, true);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(14, 12, 14, 14);
  layout->setSpacing(8);
  auto* label = new QLabel(title, box);
  label->setObjectName(QStringLiteral("sectionTitle"));
  layout->addWidget(label);
  layout->addWidget(content);
  if (titleLabel) *titleLabel = label;
  return box;
}

// Writes the provider's whole state into the controls. Inactive countries and states are left out
// of the lists, and a missing root or selection gives an empty list or no selected key. The two
// flags of an item are pinned and custom, which only length units use here.
void LocationSelectorSheet::refresh() {
  std::vector<CustomDropdown::Item> countries;
  if (const LocationUnitsRoot* root = _provider.root())
    for (const CountryModel& country : root->countries)
      if (country.isActive) countries.push_back({country.key, country.name, false, false});
  const CountryModel* country = _provider.selectedCountry();
  _country->setItems(std::move(countries), country ? std::optional<QString>(country->key) : std::nullopt);

  std::vector<CustomDropdown::Item> states;
  if (country)
    for (const StateModel& state : country->states)
      if (state.isActive) states.push_back({state.key, state.name, false, false});
  const StateModel* state = _provider.selectedState();
  _state->setItems(std::move(states), state ? std::optional<QString>(state->key) : std::nullopt);

  std::vector<CustomDropdown::Item> lengths;
  if (const LocationUnitsRoot* root = _provider.root())
    for (const MeasuringUnitModel& unit : LocationSheetRules::listOrder(root->measuringUnits, _provider))
      lengths.push_back({unit.key, unit.name, _provider.isPinned(unit.key), unit.isCustom});
  const auto& measuring = _provider.selectedMeasuringUnit();
  _measuring->setItems(std::move(lengths), measuring ? std::optional<QString>(measuring->key) : std::nullopt);

  std::vector<CustomDropdown::Item> sizes;
  for (const LocationSheetRules::SizeItem& item : LocationSheetRules::unitSizeItems(state))
    sizes.push_back({item.key.value_or(QString()), item.label, false, false});
  _size->setItems(std::move(sizes), _provider.selectedSizeKey());

  refreshUnitRows();
  {
    // Without the blocker, setChecked would emit `toggled`, and the refresh would call the
    // provider's setter again.
    const QSignalBlocker block(_splitMode);
    _splitMode->setChecked(_provider.splitMode());
  }
  // The cards are refreshed as well because the base units they offer depend on the provider.
  _areaCard->refresh();
  _measureCard->refresh();
}

// Brings the rows in line with the units of the selected state in three steps: drop rows whose
// unit has gone, build or update a row per unit, then put the layout in order. With no state
// selected the list is empty and all rows go.
void LocationSelectorSheet::refreshUnitRows() {
  std::vector<AreaUnitPtr> units;
  if (const StateModel* state = _provider.selectedState()) units = LocationSheetRules::listOrder(state->units, _provider);
  QStringList selected;
  for (const AreaUnitPtr& unit : _provider.selectedUnits()) selected << unit->key;

  // Rows are kept by unit key and only re-ordered, so a focused check box keeps its focus.
  QStringList order;
  for (const AreaUnitPtr& unit : units) order << unit->key;
  for (auto it = _rows.begin(); it != _rows.end();) {
    if (order.contains(it->first)) {
      ++it;
      continue;
    }
    // deleteLater waits for the event loop, so the row is hidden at once. The delay also lets a
    // handler of a control inside this row finish first.
    it->second.row->hide();
    it->second.row->deleteLater();
    it = _rows.erase(it);
  }
  for (const AreaUnitPtr& unit : units) {
    // The map makes an empty entry for a new key, and its null `row` is the sign that the widgets
    // have still to be built.
    UnitRow& row = _rows[unit->key];
    if (!row.row) {
      // The handlers below capture this copy of the key rather than the unit, so they find the
      // provider's current unit each time they run.
      const QString key = unit->key;
      row.row = new QWidget(_unitsBox);
      auto* layout = new QHBoxLayout(row.row);
      layout->setContentsMargins(4, 2, 0, 2);
      row.title = new QLabel(row.row);
      row.check = new QCheckBox(row.row);
      row.split = new ToggleSwitch(QString(), row.row);
      row.more = new QToolButton(row.row);
      row.more->setObjectName(QStringLiteral("moreButton"));
      row.more->setIcon(Theme::icon(QStringLiteral("more_vert"), Theme::color(Theme::Role::OnSurfaceVariant), 20));
      row.more->setFixedSize(32, 32);
      row.more->setCursor(Qt::PointingHandCursor);
      layout->addWidget(row.title, 1);
      layout->addWidget(row.check);
      layout->addSpacing(8);
      layout->addWidget(row.split);
      layout->addWidget(row.more);
      connect(row.check, &QCheckBox::toggled, this, [this, key](bool on) {
        if (const AreaUnitPtr current = areaUnitByKey(_provider, key)) _provider.setUnitSelection(current, on);
      });
      connect(row.split, &ToggleSwitch::toggled, this, [this, key](bool on) {
        if (const AreaUnitPtr current = areaUnitByKey(_provider, key)) _provider.setUnitSplit(*current, on);
      });
      QToolButton* more = row.more;
      connect(more, &QToolButton::clicked, this, [this, key, more] {
        // The menu opens at the centre of the button, (16, 16) for its fixed size of 32 by 32,
        // turned into window coordinates.
        showAreaUnitMenu(key, more->mapTo(window(), QPoint(more->width() / 2, more->height() / 2)));
      });
    }
    const bool pinned = _provider.isPinned(unit->key);
    const bool checked = selected.contains(unit->key);
    row.title->setText(pinned ? kPinMark + QStringLiteral("  ") + unit->name : unit->name);
    row.check->setAccessibleName(unit->name);
    row.split->setAccessibleName(QStringLiteral("Split %1").arg(unit->name));
    row.more->setAccessibleName(QStringLiteral("More for %1").arg(unit->name));
    {
      // Both controls report `toggled` to the provider, so they are silenced while its own values
      // are written into them.
      const QSignalBlocker blockCheck(row.check), blockSplit(row.split);
      row.check->setChecked(checked);
      row.split->setChecked(_provider.isUnitSplitEnabled(*unit));
    }
    // The split switch shows only in split mode, and it can be used only while its unit is among
    // the selected ones.
    row.split->setVisible(_provider.splitMode());
    row.split->setEnabled(checked);
  }
  // The layout is touched only when the order really differs. All rows are taken out before any is
  // added again, so they end up in list order; the widgets themselves stay alive.
  if (order != _rowOrder) {
    for (const QString& key : order) _unitsLayout->removeWidget(_rows[key].row);
    for (const QString& key : order) _unitsLayout->addWidget(_rows[key].row);
    _rowOrder = order;
  }
}

// Null for an unknown key. The pointer leads into the row map and is good only until that row is
// removed.
const LocationSelectorSheet::UnitRow* LocationSelectorSheet::unitRow(const QString& key) const {
  const auto it = _rows.find(key);
  return it == _rows.end() ? nullptr : &it->second;
}

QStringList LocationSelectorSheet::unitRowOrder() const { return _rowOrder; }

void LocationSelectorSheet::showAreaUnitMenu(const QString& key, QPoint pointer) {
  // An open menu goes first, so there is one at most, even when the key turns out to be unknown
  // and no new menu opens.
  removeAreaMenu();
  const AreaUnitPtr unit = areaUnitByKey(_provider, key);
  if (!unit) return;
  _areaMenuLayer = new PopupLayer(window());
  // The layer can also be dismissed without `removeAreaMenu`. This handler then clears both
  // pointers, so `areaMenu` does not report a closed menu.
  connect(_areaMenuLayer, &PopupLayer::dismissed, this, [this] {
    _areaMenuLayer = nullptr;
    _areaMenu = nullptr;
  });
  const QStringList entries = LocationSheetRules::menuEntries(unit->isCustom, _provider.isPinned(key));
  _areaMenu = new PopupMenu(entries, LocationSheetRules::kAreaMenuSize.width(), _areaMenuLayer);
  _areaMenu->move(LocationSheetRules::menuPosition(pointer, LocationSheetRules::kAreaMenuSize, _areaMenuLayer->size()));
  _areaMenu->show();
  // Moves the keyboard focus to the first widget inside the menu. The ancestor test matters when
  // the menu holds none: the focus chain then leads to a widget outside it.
  if (QWidget* first = _areaMenu->nextInFocusChain(); first && _areaMenu->isAncestorOf(first)) first->setFocus();
  connect(_areaMenu, &PopupMenu::chosen, this, [this, key](const QString& entry) {
    // The menu is closed before the choice is carried out, because "Edit" goes on to scroll the
    // sheet and move the focus to the name field.
    removeAreaMenu();
    if (entry == QStringLiteral("Edit")) _areaEditor->beginEdit(key);
    else if (entry == QStringLiteral("Pin") || entry == QStringLiteral("Unpin")) _provider.togglePin(key);
    else if (entry == QStringLiteral("Delete")) _provider.deleteCustomAreaUnit(key);
  });
}

// Can be called with no menu open. The pointers are cleared here too, whether or not the dismissal
// has already done so.
void LocationSelectorSheet::removeAreaMenu() {
  if (_areaMenuLayer) _areaMenuLayer->dismiss();
  _areaMenuLayer = nullptr;
  _areaMenu = nullptr;
}

void LocationSelectorSheet::scrollIntoView(QWidget* target) {
  // After the next layout pass, when the section has its new size.
  QTimer::singleShot(0, this, [this, target = QPointer<QWidget>(target)] {
    // The section may have been deleted between the request and this later call.
    if (!target) return;
    QScrollBar* bar = _scroll->verticalScrollBar();
    const int top = target->mapTo(_scroll->widget(), QPoint(0, 0)).y();
    const int bottom = top + target->height();
    const int viewport = _scroll->viewport()->height();
    // Scrolls no further than needed. With a viewport of 500 at position 0, a section from 700 to
    // 900 gives 400, so its bottom edge just shows. A section from 700 to 1300 first gives 800,
    // then 700, because the top wins when it does not fit.
    int wanted = bar->value();
    if (bottom > wanted + viewport) wanted = bottom - viewport;
    if (top < wanted) wanted = top;
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(kScrollMs);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setStartValue(bar->value());
    // The clamp keeps the target within the bar's range, for example when the section lies at the
    // very end of the page.
    animation->setEndValue(std::clamp(wanted, bar->minimum(), bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
    // "editorName" is the name field inside the editor card, so the user can type as soon as
    // editing starts.
    if (QWidget* field = target->findChild<QWidget*>(QStringLiteral("editorName"))) field->setFocus();
  });
}

// Takes 85 % of the window's height, so a window of 1000 gives 850. A sheet that is its own window
// has nothing to measure against and asks for 600. The value follows the window, which is why the
// resize watcher calls updateGeometry.
QSize LocationSelectorSheet::sizeHint() const {
  const QWidget* top = window();
  const int height = top && top != this ? static_cast<int>(top->height() * kSheetHeightShare) : 600;
  return QSize(640, height);
}

}  // namespace zemlora
