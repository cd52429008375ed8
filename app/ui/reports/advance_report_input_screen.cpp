/*
 * Collects the details for an advance report and opens the finished page. The form object holds
 * the values, headings and row lists; editors write each keystroke into it, and the rebuild
 * methods recreate row widgets from it after a row is added or removed. Headings flow back through
 * showHeadings, which renews hints and accessible names, while retranslate handles the section
 * titles. The widget maps are keyed by form key or land row index and must be filled before
 * showHeadings runs. makeReport saves what was typed, enlarges the window if needed and pushes the
 * report.
 */
#include "ui/reports/advance_report_input_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorosignal.h>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/async/pause.h"
#include "platform/preference_store.h"
#include "terrawick/plugins/window_manager.h"
#include "ui/keypad/calculator_host.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/section_card.h"
#include "ui/kit/theme.h"
#include "ui/kit/toggle_switch.h"
#include "ui/reports/advance_report_screen.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

// Wait between the window sizing step and the opening of the report page.
constexpr int kPauseBeforePageMs = 100;

// One text serves as both accessible name and tooltip. The land rows pass an empty one, which
// showHeadings fills in once the heading is known.
QToolButton* roundButton(const QString& icon, const QString& objectName, const QString& accessibleName, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setObjectName(objectName);
  button->setIcon(Theme::icon(icon, Qt::white, 20));
  button->setIconSize(QSize(20, 20));
  button->setFixedSize(36, 36);
  button->setCursor(Qt::PointingHandCursor);
  button->setAccessibleName(accessibleName);
  button->setToolTip(accessibleName);
  return button;
}

QLineEdit* field(const QString& objectName, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(objectName);
  return edit;
}

}  // namespace

AdvanceReportInputScreen::AdvanceReportInputScreen(Shell shell, LandRecordHandOff handOff, QWidget* parent)
    : QWidget(parent), _shell(shell), _handOff(std::move(handOff)) {
  setObjectName(QStringLiteral("landRecordForm"));
  // Stored before any field exists, because valueEditor copies the form's value when it creates
  // the field.
  _form.setValue(QStringLiteral("mobile"), LandRecordForm::storedMobile(_shell.context.preferences()));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  _appBar = new AppBar(QString(), true, this);
  _appBar->addLogo(_shell.context.logoFile());
  connect(_appBar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  // On a white pill, so the switch in the brand colour shows on the brand-coloured bar.
  auto* pill = new QFrame(_appBar);
  pill->setObjectName(QStringLiteral("languagePill"));
  auto* pillRow = new QHBoxLayout(pill);
  pillRow->setContentsMargins(10, 2, 6, 2);
  auto* hindi = new QLabel(QStringLiteral("हिंदी"), pill);
  hindi->setObjectName(QStringLiteral("languageSwitchLabel"));
  _languageSwitch = new ToggleSwitch(QStringLiteral("Hindi"), pill);
  _languageSwitch->setObjectName(QStringLiteral("languageSwitch"));
  _languageSwitch->setChecked(isHindi());
  hindi->setBuddy(_languageSwitch);
  pillRow->addWidget(hindi);
  pillRow->addWidget(_languageSwitch);
  // The cast relies on AppBar arranging its items in a QHBoxLayout, so a change of layout there
  // has to be matched here.
  static_cast<QHBoxLayout*>(_appBar->layout())->addWidget(pill, 0, Qt::AlignVCenter);
  // Bound to clicked, which a programmatic setChecked does not emit; otherwise retranslate setting
  // the switch would toggle the language again.
  connect(_languageSwitch, &ToggleSwitch::clicked, this, &AdvanceReportInputScreen::toggleLanguage);
  layout->addWidget(_appBar);

  auto* scroll = new QScrollArea;
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("reportPage"));
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(16, 16, 16, 24);
  auto* columnWidget = new QWidget(page);
  columnWidget->setMaximumWidth(900);
  auto* column = new QVBoxLayout(columnWidget);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  centre->addWidget(columnWidget, 1);

  for (const QString& section : LandRecordForm::sectionKeys()) {
    // The cast holds because buildSection creates a SectionCard and merely returns it as a
    // QWidget.
    auto* card = static_cast<SectionCard*>(buildSection(section, column));
    if (section == QLatin1String("land")) {
      buildLandRows(card->body(), card);
    } else if (section == QLatin1String("khata")) {
      auto* headings = new QWidget(card);
      auto* row = new QHBoxLayout(headings);
      row->setContentsMargins(0, 0, 0, 0);
      for (const QString& key : LandRecordForm::khataKeys()) row->addWidget(headingEditor(key, headings), 1);
      // The three khata headings share one row widget, so the section registers a single entry to
      // show or hide.
      _headingRows.insert(section, headings);
      card->body()->addWidget(headings);
      _khataBox = new QWidget(card);
      auto* rows = new QVBoxLayout(_khataBox);
      rows->setContentsMargins(0, 0, 0, 0);
      card->body()->addWidget(_khataBox);
      auto* buttons = new QHBoxLayout;
      buttons->addStretch(1);
      _removeRow = new QPushButton(Theme::icon(QStringLiteral("remove"), Qt::white, 18), QStringLiteral("Remove"), card);
      _removeRow->setObjectName(QStringLiteral("removeRowsButton"));
      _addRow = new QPushButton(Theme::icon(QStringLiteral("add"), Qt::white, 18), QStringLiteral("Add"), card);
      _addRow->setObjectName(QStringLiteral("generateButton"));
      for (QPushButton* button : {_removeRow, _addRow}) {
        button->setAccessibleName(button->text() + QStringLiteral(" khata row"));
        button->setCursor(Qt::PointingHandCursor);
        EnterKeyPress::install(button);
        buttons->addWidget(button);
      }
      connect(_addRow, &QPushButton::clicked, this, [this] {
        // The form answers with a reason when it refuses and with an empty string when it has
        // added the row. A refusal leaves the widgets as they are.
        if (const QString refusal = _form.addKhataRow(); !refusal.isEmpty()) return tell(refusal);
        rebuildKhataRows();
        // The new row is the last: with three rows now, its index is 2. It has to be looked up
        // after the rebuild, which replaced the earlier fields.
        khataField(int(_form.khataRows().size()) - 1, QStringLiteral("khata"))->setFocus(Qt::OtherFocusReason);
      });
      connect(_removeRow, &QPushButton::clicked, this, [this] {
        if (const QString refusal = _form.removeKhataRow(); !refusal.isEmpty()) return tell(refusal);
        rebuildKhataRows();
      });
      card->body()->addLayout(buttons);
      // This ends in showHeadings, which uses the add and remove buttons of each land row, so the
      // land section has to come before khata in sectionKeys.
      rebuildKhataRows();
    } else {
      // A section that is not land, khata or boundary is treated as the one holding the mobile
      // number.
      const QStringList keys = section == QLatin1String("boundary") ? LandRecordForm::boundaryKeys()
                                                                    : QStringList{QStringLiteral("mobile")};
      for (const QString& key : keys) {
        QWidget* heading = headingEditor(key, card);
        // Several rows are kept under the same section key, one for each heading, so that the
        // section's switch reaches them all.
        _headingRows.insert(section, heading);
        card->body()->addWidget(heading);
        card->body()->addWidget(valueEditor(key, card));
      }
    }
    // Has to come after the section's heading rows are registered, or they would not take on the
    // form's current mode.
    showSectionMode(section);
  }

  _makeReport = new QPushButton(QStringLiteral("Make Report"), columnWidget);
  _makeReport->setObjectName(QStringLiteral("generateButton"));
  _makeReport->setAccessibleName(_makeReport->text());
  _makeReport->setMinimumHeight(46);
  _makeReport->setCursor(Qt::PointingHandCursor);
  EnterKeyPress::install(_makeReport);
  connect(_makeReport, &QPushButton::clicked, this, [this] { makeReport(); });
  column->addWidget(_makeReport);
  column->addStretch(1);
  // The scroll area takes ownership of the page here, once its layout is complete.
  scroll->setWidget(page);

  // The keypad works by pointer only here, so the fields keep the keyboard.
  CalculatorHost::Options options;
  options.panelInput = CalculatorSheet::Input::PointerOnly;
  layout->addWidget(new CalculatorHost(scroll, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                                       _shell.overlays, options, this),
                    1);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &AdvanceReportInputScreen::retranslate);
  // Fills the hints and names of fields built after the khata section's earlier pass.
  showHeadings();
  retranslate();
  // Focus given to the screen as a whole lands in the mauja field.
  setFocusProxy(_valueFields.value(QStringLiteral("mauja")));
}

bool AdvanceReportInputScreen::isHindi() const { return _shell.context.language().isHindi(); }

QWidget* AdvanceReportInputScreen::buildSection(const QString& section, QVBoxLayout* column) {
  auto* card = new SectionCard;
  card->setObjectName(section + QStringLiteral("Section"));
  auto* header = new QHBoxLayout;
  auto* title = new QLabel(card);
  title->setObjectName(QStringLiteral("reportSection"));
  auto* mode = new QLabel(card);
  mode->setObjectName(QStringLiteral("sectionMode"));
  auto* toggle = new ToggleSwitch(QString(), card);
  mode->setBuddy(toggle);
  header->addWidget(title, 1);
  header->addWidget(mode);
  header->addWidget(toggle);
  card->body()->addLayout(header);
  _sectionTitles[section] = title;
  _sectionModes[section] = mode;
  _sectionSwitches[section] = toggle;
  // Bound to toggled, so the form and the heading rows follow the switch however its state
  // changes.
  connect(toggle, &ToggleSwitch::toggled, this, [this, section](bool on) {
    _form.setEditing(section, on);
    showSectionMode(section);
  });
  column->addWidget(card);
  return card;
}

QWidget* AdvanceReportInputScreen::headingEditor(const QString& key, QWidget* parent) {
  auto* row = new QWidget(parent);
  auto* line = new QHBoxLayout(row);
  line->setContentsMargins(0, 0, 0, 0);
  auto* icon = new QLabel(row);
  icon->setPixmap(Theme::icon(QStringLiteral("edit"), Theme::brand(), 18).pixmap(18, 18));
  QLineEdit* edit = field(QStringLiteral("headingField"), row);
  edit->setPlaceholderText(QStringLiteral("Edit heading"));
  // Named after the default English label, so the name still tells which heading this is after the
  // user has rewritten the text.
  edit->setAccessibleName(QStringLiteral("Heading for ") + LandRecordForm::label(LandRecordForm::defaultHeading(key), false));
  // textEdited reports typing and not setText, so showHeadings can refresh this field without
  // setting off another round.
  connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) {
    _form.setHeading(key, text);
    showHeadings();
  });
  line->addWidget(icon);
  line->addWidget(edit, 1);
  _headingFields[key] = edit;
  return row;
}

// Ties one field to one form key in both directions: it starts with the stored value, and each
// edit is written straight back. Nothing has to be gathered from the widgets when the report is
// made.
QLineEdit* AdvanceReportInputScreen::valueEditor(const QString& key, QWidget* parent) {
  QLineEdit* edit = field(QStringLiteral("reportField"), parent);
  edit->setText(_form.value(key));
  connect(edit, &QLineEdit::textEdited, this, [this, key](const QString& text) { _form.setValue(key, text); });
  _valueFields[key] = edit;
  return edit;
}

// Each land key gets a heading, a value with its add and remove buttons, and a box for extra rows
// beneath. The key's position is the index used by the form's extra rows and by the three widget
// maps alike.
void AdvanceReportInputScreen::buildLandRows(QVBoxLayout* body, QWidget* parent) {
  const QStringList& keys = LandRecordForm::landKeys();
  for (int i = 0; i < keys.size(); ++i) {
    QWidget* heading = headingEditor(keys[i], parent);
    _headingRows.insert(QStringLiteral("land"), heading);
    body->addWidget(heading);
    auto* line = new QHBoxLayout;
    line->addWidget(valueEditor(keys[i], parent), 1);
    QToolButton* add = roundButton(QStringLiteral("add"), QStringLiteral("addExtraRow"), QString(), parent);
    QToolButton* remove = roundButton(QStringLiteral("remove"), QStringLiteral("removeExtraRow"), QString(), parent);
    connect(add, &QToolButton::clicked, this, [this, i] {
      if (const QString refusal = _form.addExtraRow(i); !refusal.isEmpty()) return tell(refusal);
      rebuildExtraRows(i);
      // The added pair is the last, so two extras give index 1; false asks for its heading field,
      // where typing begins.
      extraField(i, int(_form.extraRows().at(i).size()) - 1, false)->setFocus(Qt::OtherFocusReason);
    });
    connect(remove, &QToolButton::clicked, this, [this, i] {
      _form.removeExtraRow(i);
      rebuildExtraRows(i);
      // The removed row may have held the focus, and the remove button hides after the last one,
      // so focus returns to the land value.
      _valueFields.value(LandRecordForm::landKeys()[i])->setFocus(Qt::OtherFocusReason);
    });
    line->addWidget(add);
    line->addWidget(remove);
    _addExtra[i] = add;
    _removeExtra[i] = remove;
    body->addLayout(line);
    auto* extras = new QWidget(parent);
    auto* extrasLayout = new QVBoxLayout(extras);
    extrasLayout->setContentsMargins(0, 0, 0, 0);
    _extraBoxes[i] = extras;
    body->addWidget(extras);
    // Must follow the storing of the box and the remove button, since the rebuild uses both
    // without checking them.
    rebuildExtraRows(i);
  }
}

// Throws the row widgets away and creates them again from the form. The indices captured by the
// edit handlers therefore match the list after each change.
void AdvanceReportInputScreen::rebuildExtraRows(int landRow) {
  QWidget* box = _extraBoxes.value(landRow);
  // Direct children are enough, as each takes its fields along; listing the fields too would
  // delete them twice. Deleting at once also keeps extraField from finding old rows.
  for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  // A land row that has had no extras may have no entry, which counts as zero.
  const auto found = _form.extraRows().find(landRow);
  const int count = found == _form.extraRows().end() ? 0 : int(found->second.size());
  for (int k = 0; k < count; ++k) {
    auto* row = new QWidget(box);
    row->setObjectName(QStringLiteral("extraRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(24, 0, 0, 0);
    const AdvanceReportInput::ExtraRow& pair = found->second[k];
    QLineEdit* label = field(QStringLiteral("extraHeading"), row);
    label->setPlaceholderText(QStringLiteral("Heading"));
    label->setText(pair.label);
    QLineEdit* value = field(QStringLiteral("extraValue"), row);
    value->setPlaceholderText(QStringLiteral("Value"));
    value->setText(pair.value);
    const QString under = LandRecordForm::label(LandRecordForm::landKeys()[landRow], false);
    label->setAccessibleName(QStringLiteral("Extra heading %1 under %2").arg(k + 1).arg(under));
    value->setAccessibleName(QStringLiteral("Extra value %1 under %2").arg(k + 1).arg(under));
    // Heading and value are stored as a pair, so an edit to either writes both texts. Both fields
    // live in the same row and go away together.
    const auto store = [this, landRow, k, label, value] {
      _form.setExtraRow(landRow, k, {label->text(), value->text()});
    };
    connect(label, &QLineEdit::textEdited, this, store);
    connect(value, &QLineEdit::textEdited, this, store);
    line->addWidget(label, 1);
    line->addWidget(value, 1);
    box->layout()->addWidget(row);
  }
  // An empty box is hidden so that it takes no spacing in the card, and the remove button shows
  // only where there is something to remove.
  box->setVisible(count > 0);
  _removeExtra.value(landRow)->setVisible(count > 0);
}

// Works like the extra rows: the widgets are rebuilt from the form, so fields from before the call
// must not be used after it.
void AdvanceReportInputScreen::rebuildKhataRows() {
  for (QWidget* child : _khataBox->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) delete child;
  const QList<AdvanceReportInput::KhataRow>& rows = _form.khataRows();
  for (int r = 0; r < rows.size(); ++r) {
    auto* row = new QWidget(_khataBox);
    // The index in the name is how khataField finds the row again.
    row->setObjectName(QStringLiteral("khataRow%1").arg(r));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    // The cells must stand in the same order as khataKeys, because position c picks both the text
    // and the column it is stored under.
    const QString cells[] = {rows[r].khata, rows[r].khesra, rows[r].rakba};
    for (int c = 0; c < 3; ++c) {
      const QString column = LandRecordForm::khataKeys()[c];
      QLineEdit* edit = field(QStringLiteral("reportField"), row);
      edit->setProperty("khataColumn", column);
      edit->setText(cells[c]);
      connect(edit, &QLineEdit::textEdited, this,
              [this, r, column](const QString& text) { _form.setKhataCell(r, column, text); });
      line->addWidget(edit, 1);
    }
    _khataBox->layout()->addWidget(row);
  }
  // The new fields have no hint or accessible name until this pass.
  showHeadings();
}

// Finds a cell by the row's object name and the column property set during the rebuild. Gives null
// for an unknown row or column, which showHeadings tests for.
QLineEdit* AdvanceReportInputScreen::khataField(int row, const QString& column) const {
  auto* line = _khataBox->findChild<QWidget*>(QStringLiteral("khataRow%1").arg(row), Qt::FindDirectChildrenOnly);
  if (!line) return nullptr;
  for (QLineEdit* edit : line->findChildren<QLineEdit*>())
    if (edit->property("khataColumn").toString() == column) return edit;
  return nullptr;
}

QLineEdit* AdvanceReportInputScreen::extraField(int landRow, int index, bool value) const {
  QWidget* box = _extraBoxes.value(landRow);
  if (!box) return nullptr;
  // Children are listed in the order they were created, which is the order of the form's pairs, so
  // the position equals the pair's index.
  const QList<QWidget*> rows = box->findChildren<QWidget*>(QStringLiteral("extraRow"), Qt::FindDirectChildrenOnly);
  if (index < 0 || index >= rows.size()) return nullptr;
  return rows[index]->findChild<QLineEdit*>(value ? QStringLiteral("extraValue") : QStringLiteral("extraHeading"));
}

void AdvanceReportInputScreen::showSectionMode(const QString& section) {
  const bool editing = _form.isEditing(section);
  // Hiding the heading rows does not discard their text; the form keeps the headings in both
  // modes.
  for (QWidget* row : _headingRows.values(section)) row->setVisible(editing);
  _sectionModes.value(section)->setText(editing ? QStringLiteral("Edit") : QStringLiteral("View"));
}

void AdvanceReportInputScreen::showHeadings() {
  // Hints follow the headings; what is typed and the focus stay.
  for (auto it = _headingFields.cbegin(); it != _headingFields.cend(); ++it) {
    const QString heading = _form.heading(it.key());
    // Setting equal text would still move the cursor to the end, which would disturb someone
    // typing in the middle of this very heading.
    if (it.value()->text() != heading) it.value()->setText(heading);
    // Khata keys have a heading but no entry among the value fields, so they give null here and
    // are served by the loop over rows below.
    if (QLineEdit* value = _valueFields.value(it.key())) {
      value->setPlaceholderText(heading);
      // A blank heading would leave the field unnamed for a screen reader, so the built-in English
      // label stands in for it.
      value->setAccessibleName(heading.trimmed().isEmpty() ? LandRecordForm::label(it.key(), false) : heading);
    }
  }
  for (int r = 0; r < _form.khataRows().size(); ++r)
    for (const QString& column : LandRecordForm::khataKeys())
      if (QLineEdit* edit = khataField(r, column)) {
        const QString heading = _form.heading(column);
        edit->setPlaceholderText(heading);
        // Rows count from 0 in the form and from 1 for the listener, so index 0 is read out as row
        // 1.
        edit->setAccessibleName(QStringLiteral("%1, row %2").arg(heading).arg(r + 1));
      }
  for (int i = 0; i < LandRecordForm::landKeys().size(); ++i) {
    const QString heading = _form.heading(LandRecordForm::landKeys()[i]);
    _addExtra.value(i)->setAccessibleName(QStringLiteral("Add a row under ") + heading);
    _addExtra.value(i)->setToolTip(_addExtra.value(i)->accessibleName());
    _removeExtra.value(i)->setAccessibleName(QStringLiteral("Remove the last row under ") + heading);
    _removeExtra.value(i)->setToolTip(_removeExtra.value(i)->accessibleName());
  }
}

// Renews the texts that belong to the screen itself. Headings and typed values are not touched
// here, so it can run on any language change without losing input.
void AdvanceReportInputScreen::retranslate() {
  const bool hindi = isHindi();
  _appBar->setTitle(hindi ? QStringLiteral("विवरण भरें") : QStringLiteral("Fill Details"));
  _languageSwitch->setChecked(hindi);
  for (const QString& section : LandRecordForm::sectionKeys()) {
    QLabel* title = _sectionTitles.value(section);
    title->setText(LandRecordForm::label(section, hindi));
    title->setAccessibleName(title->text());
    _sectionSwitches.value(section)->setAccessibleName(QStringLiteral("Edit headings: ") + title->text());
  }
}

void AdvanceReportInputScreen::toggleLanguage() {
  // The language is switched first, because updateLabels is given the value isHindi returns
  // afterwards. showHeadings comes last to bring the form's updated headings into the fields.
  _shell.context.language().toggleLanguage();
  _form.updateLabels(isHindi());
  showHeadings();
}

void AdvanceReportInputScreen::tell(const QString& message) { _shell.overlays.showSnackBar(message); }

// Runs as a coroutine because the window calls answer later. The report is opened only if the
// sizing went through and the screen still exists.
QCoro::Task<> AdvanceReportInputScreen::makeReport() {
  if (_opening) co_return;
  // Set before the first wait, so further clicks do not open a second report; the failure path and
  // the normal end both clear it.
  _opening = true;
  QPointer<AdvanceReportInputScreen> self(this);
  const Shell shell = _shell;
  // Saved before anything can fail or close the screen.
  _form.saveTyped(shell.context.preferences());
  // Where no window manager is available the sizing is skipped and the report opens at the present
  // size.
  if (auto* windows = shell.context.plugins().get<terrawick::plugins::WindowManager>()) {
    try {
      co_await windows->setMinimumSize(LandRecordForm::kReportMinimumSize);
      const QSize size = co_await windows->size();
      // Grows each side on its own and shrinks none: 800 by 600 against a minimum of 400 by 900
      // becomes 800 by 900.
      const QSize wanted = size.expandedTo(LandRecordForm::kReportMinimumSize);
      if (wanted != size) co_await windows->setSize(wanted);
    } catch (const std::exception& error) {
      // The screen may have closed during the wait, so the flag is guarded, while the message goes
      // through the shell copy.
      if (self) self->_opening = false;
      shell.overlays.showSnackBar(QStringLiteral("The window could not be made tall enough for the page: ") +
                                  QString::fromUtf8(error.what()));
      co_return;
    }
  }
  if (!self) co_return;
  co_await Pause(std::chrono::milliseconds(kPauseBeforePageMs));
  // Checked again because the pause is one more point where the screen can close.
  if (!self) co_return;
  _opening = false;
  // The input is taken from the form at this point, so edits made during the waits are still
  // included.
  _shell.navigator.push(new AdvanceReportScreen(_shell, _form.reportInput(_handOff, isHindi())));
}

}  // namespace zemlora
