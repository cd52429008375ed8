/*
 * Draws a unit converter whose values and modes live in UnitConverterState. Typing, unit choices
 * and card taps are passed to the state, and its changed signal brings them back through refresh,
 * which updates the widgets. Since refresh writes into the very controls that report edits, each
 * write must avoid echoing back as user input. Layout runs separately: layoutForWidth picks the
 * columns from the window width, and sizeCards derives card heights from the view's own width.
 */
#include "ui/conversion/converter_view.h"

#include <QBoxLayout>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "core/conversion/conversion_layout.h"
#include "ui/kit/toggle_switch.h"
#include "ui/conversion/unit_card.h"
#include "core/conversion/unit_converter_state.h"
#include "ui/kit/window_resize_watcher.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

// QLineEdit::setText moves the cursor to the end. Skipping equal text lets the user go on typing
// in the middle of a number while refresh runs after each edit.
void setTextKeepingCursor(QLineEdit* field, const QString& text) {
  if (field->text() != text) field->setText(text);
}

}  // namespace

ConverterView::ConverterView(UnitConverterState* state, QWidget* parent) : QWidget(parent), _state(state) {
  // The view becomes the owner, so the state passed in must be heap-allocated and is destroyed
  // with the view.
  _state->setParent(this);
  setProperty("converterView", true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(16, 12, 16, 16);

  _progress = new QProgressBar(this);
  // An equal minimum and maximum of zero makes QProgressBar show a busy animation instead of a
  // percentage.
  _progress->setRange(0, 0);
  _progress->setTextVisible(false);
  _progress->setMaximumWidth(220);
  _progress->setAccessibleName(tr("Loading units"));
  outer->addWidget(_progress, 0, Qt::AlignHCenter);

  _body = new QWidget(this);
  outer->addWidget(_body);
  outer->addStretch(1);
  auto* column = new QVBoxLayout(_body);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);

  auto* info = new QHBoxLayout();
  _infoTitle = new QLabel(_body);
  _infoTitle->setObjectName(QStringLiteral("converterInfoTitle"));
  _infoDetail = new QLabel(_body);
  _infoDetail->setObjectName(QStringLiteral("converterInfoDetail"));
  info->addWidget(_infoTitle, 1);
  info->addWidget(_infoDetail);
  column->addLayout(info);

  auto* switchRow = new QHBoxLayout();
  auto* switchLabel = new QLabel(QStringLiteral("Split Mode"), _body);
  switchLabel->setObjectName(QStringLiteral("splitSwitchLabel"));
  _splitSwitch = new ToggleSwitch(QStringLiteral("Split Mode"), _body);
  switchLabel->setBuddy(_splitSwitch);
  switchRow->addWidget(switchLabel, 1);
  switchRow->addWidget(_splitSwitch);
  column->addLayout(switchRow);
  // A toggle that matches the state is not sent on, so only real changes reach setSplitMode.
  connect(_splitSwitch, &ToggleSwitch::toggled, this, [this](bool on) {
    if (on != _state->isSplitMode()) _state->setSplitMode(on);
  });

  _value = new QLineEdit(_body);
  _value->setMinimumHeight(42);
  _value->setPlaceholderText(QStringLiteral("Enter value"));
  _value->setAccessibleName(QStringLiteral("Value"));
  _value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  column->addWidget(_value);
  // textEdited fires for the user's edits but not for setText, so the text written by refresh does
  // not return to the state as input.
  connect(_value, &QLineEdit::textEdited, _state, &UnitConverterState::editInput);

  _splitSection = new QWidget(_body);
  auto* splitColumn = new QVBoxLayout(_splitSection);
  splitColumn->setContentsMargins(0, 0, 0, 0);
  splitColumn->setSpacing(12);
  for (int row = 0; row < UnitConverterState::kSplitRows; ++row) {
    _splitRows[row] = new QWidget(_splitSection);
    auto* rowLayout = new QBoxLayout(QBoxLayout::LeftToRight, _splitRows[row]);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    _splitBoxes[row] = new QComboBox(_splitRows[row]);
    _splitBoxes[row]->setAccessibleName(QStringLiteral("Split unit %1").arg(row + 1));
    _splitBoxes[row]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _splitBoxes[row]->setMinimumContentsLength(6);
    _splitBoxes[row]->setMinimumHeight(42);
    _splitFields[row] = new QLineEdit(_splitRows[row]);
    _splitFields[row]->setMinimumHeight(42);
    _splitFields[row]->setAccessibleName(QStringLiteral("Split value %1").arg(row + 1));
    _splitFields[row]->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    rowLayout->addWidget(_splitBoxes[row], 2);
    rowLayout->addWidget(_splitFields[row], 3);
    splitColumn->addWidget(_splitRows[row]);
    // activated reports choices made by the user, not changes made in code. The key stored as item
    // data identifies the unit, so the displayed name can change freely.
    connect(_splitBoxes[row], &QComboBox::activated, this, [this, row](int index) {
      _state->chooseSplitUnit(row, _splitBoxes[row]->itemData(index).toString());
    });
    connect(_splitFields[row], &QLineEdit::textEdited, this, [this, row](const QString& text) {
      _state->editSplitText(row, text);
    });
  }
  column->addWidget(_splitSection);

  _splitLine = new QPushButton(_body);
  _splitLine->setObjectName(QStringLiteral("splitLine"));
  _splitLine->setCursor(Qt::PointingHandCursor);
  _splitLine->setMinimumHeight(52);
  column->addWidget(_splitLine);
  connect(_splitLine, &QPushButton::clicked, _state, &UnitConverterState::tapSplitLine);

  _grid = new QGridLayout();
  _grid->setSpacing(12);
  column->addLayout(_grid);

  connect(_state, &UnitConverterState::changed, this, &ConverterView::refresh);
  // The column count depends on the window's width, which can change without a resize of this
  // view, hence a watcher besides resizeEvent.
  new WindowResizeWatcher(this, [this] { layoutForWidth(); });
  refresh();
}

std::vector<UnitCard*> ConverterView::cards() const { return _cards; }

void ConverterView::refresh() {
  const UnitConverterState& s = *_state;
  _progress->setVisible(!s.isReady());
  _body->setVisible(s.isReady());
  _infoTitle->setText(s.infoTitle());
  _infoTitle->setAccessibleName(s.infoTitle());
  _infoDetail->setText(s.infoDetail());
  _infoDetail->setAccessibleName(s.infoDetail());

  {
    // setChecked would otherwise emit toggled while the view is merely copying the state.
    const QSignalBlocker block(_splitSwitch);
    _splitSwitch->setChecked(s.isSplitMode());
  }
  // Split mode alone still shows the single value field; the split rows replace it only when the
  // split is also the input side.
  const bool splitInput = s.isSplitMode() && s.isSplitInput();
  _value->setVisible(!splitInput);
  setTextKeepingCursor(_value, s.inputText());
  _splitSection->setVisible(splitInput);
  if (splitInput) refreshSplitRows();

  const QString line = s.splitLine();
  _splitLine->setVisible(s.isSplitMode() && !line.isEmpty());
  _splitLine->setText(line);
  _splitLine->setAccessibleName(line);
  // An unset property reads as false, which would look like an up-to-date unfilled button. The
  // isValid test makes the first pass restyle it anyway.
  if (_splitLine->property("filled").toBool() != s.isSplitInput() || !_splitLine->property("filled").isValid()) {
    _splitLine->setProperty("filled", s.isSplitInput());
    Theme::restyle(_splitLine);
  }

  const std::vector<ConverterUnit>& units = s.units();
  // Cards are reused by position, so only the difference in number is deleted or created.
  while (_cards.size() > units.size()) {
    delete _cards.back();
    _cards.pop_back();
  }
  while (_cards.size() < units.size()) {
    auto* card = new UnitCard(_body);
    // The key is read at the moment of the click, because display may since have given this card
    // another unit.
    connect(card, &UnitCard::clicked, this, [this, card] { _state->tapCard(card->key()); });
    _cards.push_back(card);
    _columns = 0;  // lay the grid out again
  }
  for (std::size_t i = 0; i < units.size(); ++i)
    _cards[i]->display(units[i].key, units[i].name, UnitConverterState::cardText(s.cardValue(units[i])),
                       s.isHighlighted(units[i]));
  layoutForWidth();
}

void ConverterView::refreshSplitRows() {
  for (int row = 0; row < UnitConverterState::kSplitRows; ++row) {
    QComboBox* box = _splitBoxes[row];
    const std::vector<ConverterUnit> offered = _state->offeredUnits(row);
    // Rebuilding the list would disturb a box in use, so keys and names are compared first and the
    // items replaced only on a difference.
    bool same = box->count() == static_cast<int>(offered.size());
    for (int i = 0; same && i < box->count(); ++i)
      same = box->itemData(i).toString() == offered[i].key && box->itemText(i) == offered[i].name;
    const QSignalBlocker block(box);
    if (!same) {
      box->clear();
      for (const ConverterUnit& unit : offered) box->addItem(unit.name, unit.key);
    }
    const std::optional<ConverterUnit> chosen = _state->splitUnit(row);
    box->setCurrentIndex(chosen ? box->findData(chosen->key) : -1);  // a unit no longer offered shows blank
    setTextKeepingCursor(_splitFields[row], _state->splitText(row));
  }
}

// Applies the window width in two stages: row direction and card ratio first, then the grid if its
// column count changed. A zero _columns, set when a card is added, forces both.
void ConverterView::layoutForWidth() {
  const double width = window()->width();
  const int columns = ConversionLayout::gridColumns(width);
  const bool sideBySide = ConversionLayout::splitRowsSideBySide(width);
  if (sideBySide != _sideBySide || _columns == 0) {
    _sideBySide = sideBySide;
    for (QWidget* row : _splitRows) {
      auto* layout = static_cast<QBoxLayout*>(row->layout());
      layout->setDirection(sideBySide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
      layout->setSpacing(10);
      // Side by side, box and field share the width 2 to 3. Stacked, the stretch is cleared so
      // that it does not divide the height.
      layout->setStretch(0, sideBySide ? 2 : 0);
      layout->setStretch(1, sideBySide ? 3 : 0);
      // Stacked rows need two controls of 42 plus the spacing of 10, which makes 94.
      row->setMinimumHeight(sideBySide ? 42 : 2 * 42 + 10);
    }
  }
  for (UnitCard* card : _cards) card->setAspectRatio(ConversionLayout::cardAspectRatio(width));
  // Sized before the early return, because the aspect ratio may change while the column count
  // stays the same.
  sizeCards();
  if (columns == _columns) return;
  _columns = columns;
  for (UnitCard* card : _cards) _grid->removeWidget(card);
  // QGridLayout keeps its column count when widgets leave, so old stretch factors would reserve
  // space for empty columns.
  for (int c = 0; c < _grid->columnCount(); ++c) _grid->setColumnStretch(c, 0);
  // Fills row by row: with 2 columns, card 4 goes to row 2, column 0.
  for (std::size_t i = 0; i < _cards.size(); ++i)
    _grid->addWidget(_cards[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  for (int c = 0; c < columns; ++c) _grid->setColumnStretch(c, 1);
  // The card width depends on _columns, so heights are worked out again for the new count.
  sizeCards();
}

// Cards keep their width-to-height ratio: their height follows the column width.
void ConverterView::sizeCards() {
  // _columns is 0 while a new layout is pending, and the width below is divided by this number.
  const int columns = std::max(1, _columns);
  const QMargins margins = layout()->contentsMargins();
  // Margins and the gaps between columns come off first: a view 632 wide with margins of 16, gaps
  // of 12 and 3 columns gives (632 - 32 - 24) / 3 = 192.
  const int width = (this->width() - margins.left() - margins.right() - _grid->horizontalSpacing() * (columns - 1)) / columns;
  bool changed = false;
  for (UnitCard* card : _cards) {
    // Narrow columns still get cards at least 60 high.
    const int height = std::max(60, card->heightFor(width));
    // Leaving correct cards alone means a resize that alters no height ends without invalidating
    // any layout.
    if (card->height() == height && card->minimumHeight() == height) continue;
    card->setFixedHeight(height);
    changed = true;
  }
  // The page's minimum height is cached up the chain; tell every level, or the scroll area
  // keeps laying the cards over each other.
  if (!changed) return;
  for (QWidget* level = _body; level; level = level->parentWidget()) {
    if (level->layout()) level->layout()->invalidate();
    level->updateGeometry();
    if (qobject_cast<QAbstractScrollArea*>(level)) break;
  }
}

// Catches width changes of the view itself; the column count is left to the window watcher.
void ConverterView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  sizeCards();
}

}  // namespace zemlora
