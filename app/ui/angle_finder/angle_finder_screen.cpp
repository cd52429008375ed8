/*
 * Builds a page where the user sets a number of sides, types side and diagonal lengths and gets a
 * polygon to open in an editor. _count holds the number in force and tracks a typed one that still
 * waits for Apply. step() and applyTyped() change it and call rebuild(), which replaces the input
 * fields. calculate() passes their texts to AngleFinderCalculation, and showResult() puts up the
 * card whose signal leads to openEditor(). showCountControls() reads the count and the held and
 * applying flags, so it must run after a change to them.
 */
#include "ui/angle_finder/angle_finder_screen.h"

#include <QComboBox>
#include <QEasingCurve>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "platform/settings.h"
#include "ui/angle_finder/geometry_result_card.h"
#include "ui/keypad/calculator_host.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/section_card.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/shell/screen_directory.h"

namespace zemlora {

namespace {

// Milliseconds for the message about a failed calculation.
constexpr int kMessageMs = 4000;
// Milliseconds for the glide down to the result card.
constexpr int kScrollMs = 450;

// The name is for screen readers only. Diagonal rows pass an empty one, because fillToList() sets
// it later.
QLineEdit* lengthField(const QString& name, QWidget* parent) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QStringLiteral("figureField"));
  field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  field->setAccessibleName(name);
  field->setPlaceholderText(QStringLiteral("ft"));
  return field;
}

}  // namespace

AngleFinderScreen::AngleFinderScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("angleFinderScreen"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  auto* bar = new AppBar(QStringLiteral("AutoCAD Pre-Setup"), true, this);
  auto* logo = new QLabel;
  logo->setPixmap(Theme::logoBadge(
      _shell.context.logoFile(), 40));
  logo->setContentsMargins(0, 0, 8, 0);
  bar->addLeading(logo);
  connect(bar, &AppBar::backRequested, &_shell.navigator, &Navigator::pop);
  layout->addWidget(bar);

  _scroll = new QScrollArea;
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("calculatorPage"));
  auto* row = new QHBoxLayout(page);
  // Room at the bottom so the floating calculator button never covers the last button.
  row->setContentsMargins(16, 16, 16, 88);
  _column = new QWidget(page);
  _columnLayout = new QVBoxLayout(_column);
  _columnLayout->setContentsMargins(0, 0, 0, 0);
  _columnLayout->setSpacing(14);
  row->addStretch(1);
  // With a stretch of 1000 against 1 on either side, the column takes nearly the whole width until
  // the maximum set by applyWidth() stops it. The rest is then shared by both sides, which keeps
  // it centred.
  row->addWidget(_column, 1000);
  row->addStretch(1);
  _scroll->setWidget(page);

  // Plot definition: the count with minus and plus, or "Apply" for a typed count.
  auto* plotCard = new SectionCard(QStringLiteral("Plot Definition"));
  auto* countRow = new QHBoxLayout;
  auto* countColumn = new QVBoxLayout;
  auto* countName = new QLabel(QStringLiteral("Number of Sides"), plotCard);
  _countField = new QLineEdit(QString::number(_count.sides()), plotCard);
  _countField->setObjectName(QStringLiteral("countField"));
  _countField->setAccessibleName(QStringLiteral("Number of Sides"));
  _countField->setInputMethodHints(Qt::ImhDigitsOnly);
  countName->setBuddy(_countField);
  _countError = new QLabel(plotCard);
  _countError->setObjectName(QStringLiteral("countError"));
  _countError->hide();
  countColumn->addWidget(countName);
  countColumn->addWidget(_countField);
  countColumn->addWidget(_countError);
  countRow->addLayout(countColumn, 1);
  _minus = new QPushButton(Theme::icon(QStringLiteral("remove_circle_outline"), Theme::brand(), 30), QString(), plotCard);
  _minus->setObjectName(QStringLiteral("countStep"));
  _minus->setAccessibleName(QStringLiteral("One side fewer"));
  _minus->setToolTip(_minus->accessibleName());
  _minus->setIconSize(QSize(30, 30));
  _plus = new QPushButton(plotCard);
  _plus->setObjectName(QStringLiteral("countStep"));
  _plus->setAccessibleName(QStringLiteral("One side more"));
  _plus->setToolTip(_plus->accessibleName());
  _plus->setIconSize(QSize(30, 30));
  _apply = new QPushButton(QStringLiteral("Apply"), plotCard);
  _apply->setObjectName(QStringLiteral("generateButton"));
  _apply->setAccessibleName(QStringLiteral("Apply"));
  for (QPushButton* button : {_minus, _plus, _apply}) {
    EnterKeyPress::install(button);
    countRow->addWidget(button, 0, Qt::AlignBottom);
  }
  connect(_minus, &QPushButton::clicked, this, [this] { step(false); });
  connect(_plus, &QPushButton::clicked, this, [this] { step(true); });
  connect(_apply, &QPushButton::clicked, this, &AngleFinderScreen::applyTyped);
  // Connected after the field got its first text, so the starting count is not treated as typed.
  connect(_countField, &QLineEdit::textChanged, this, &AngleFinderScreen::countEdited);
  // Enter in the count applies a waiting count, else moves on to the first side.
  connect(_countField, &QLineEdit::returnPressed, this, [this] {
    if (_count.isPending()) applyTyped();
    else if (!_sideFields.isEmpty()) _sideFields.first()->setFocus(Qt::TabFocusReason);
  });
  plotCard->body()->addLayout(countRow);
  _columnLayout->addWidget(plotCard);

  _sidesCard = new SectionCard(QStringLiteral("Side Lengths (ft)"));
  _columnLayout->addWidget(_sidesCard);
  _diagonalCard = new SectionCard(QStringLiteral("Diagonal Measurements"));
  _columnLayout->addWidget(_diagonalCard);

  _generate = new QPushButton(Theme::icon(QStringLiteral("auto_graph"), Qt::white, 20),
                              QStringLiteral("Generate Geometry"));
  // Apply has the same object name, so a style rule for this name covers both buttons.
  _generate->setObjectName(QStringLiteral("generateButton"));
  _generate->setAccessibleName(QStringLiteral("Generate Geometry"));
  _generate->setMinimumHeight(46);
  EnterKeyPress::install(_generate);
  connect(_generate, &QPushButton::clicked, this, &AngleFinderScreen::calculate);
  _columnLayout->addWidget(_generate);
  // Stays the last item: showResult() inserts the card between the Generate button and this
  // stretch.
  _columnLayout->addStretch(1);

  // The keypad may not take the focus from the fields: it works by pointer only here.
  CalculatorHost::Options options;
  options.panelInput = CalculatorSheet::Input::PointerOnly;
  auto* host = new CalculatorHost(_scroll, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                                  _shell.overlays, options, this);
  layout->addWidget(host, 1);

  // Focus given to the screen as a whole lands in the count field.
  setFocusProxy(_countField);
  showCountControls();
  // Needs the widgets above: both cards become parents of the new rows, and Apply and Generate are
  // the ends of the tab order.
  rebuild();
  applyWidth();
}

// One press gives at most one step. The flag is tested first, so a press within kPressGuardMs of
// the last one never reaches _count. Plus and minus have separate flags, so one can still be used
// while the other is held back. At a limit the step fails and the fields, with their typed
// lengths, stay as they are.
void AngleFinderScreen::step(bool up) {
  bool& held = up ? _plusHeld : _minusHeld;
  if (held || !(up ? _count.stepUp() : _count.stepDown())) return;
  held = true;
  // Without this, setText() would run countEdited() and hand the stepped count to _count as typed
  // text.
  _countField->blockSignals(true);
  _countField->setText(QString::number(_count.sides()));
  _countField->blockSignals(false);
  rebuild();
  showCountControls();
  // With the screen as context object, the call is dropped if the screen is destroyed first.
  QTimer::singleShot(AngleFinderCount::kPressGuardMs, this, [this, up] {
    (up ? _plusHeld : _minusHeld) = false;
    showCountControls();
  });
}

// Typing alone does not rebuild the fields, so lengths already entered survive until the new count
// is applied.
void AngleFinderScreen::countEdited(const QString& text) {
  if (_applying) return;
  _count.typed(text);
  showCountControls();
}

// Does nothing for a text that gives no applicable count or while an earlier apply is running. The
// number is read now and captured, and the rebuild follows after kApplyDelayMs, during which the
// button shows that it is working.
void AngleFinderScreen::applyTyped() {
  const std::optional<int> sides = AngleFinderCount::applicable(_countField->text());
  if (!sides || _applying) return;
  _applying = true;
  showCountControls();
  QTimer::singleShot(AngleFinderCount::kApplyDelayMs, this, [this, sides] {
    _count.apply(*sides);
    // Cleared before showCountControls(), which would otherwise keep Apply up and disabled.
    _applying = false;
    rebuild();
    showCountControls();
    // If Apply had the focus, showCountControls() has just hidden it and moved the focus to the
    // count field; from there it goes on to the first side. Focus on another widget, such as
    // Generate, is left alone.
    if (_apply->hasFocus() || _countField->hasFocus() || !focusWidget())
      _sideFields.first()->setFocus(Qt::OtherFocusReason);
  });
}

// Shows either minus and plus or Apply, never both sets. Apply also stays up during the delay of
// applyTyped(), through _applying.
void AngleFinderScreen::showCountControls() {
  const bool pending = _count.isPending() || _applying;
  // Read before the visibility changes, because a focused button loses the focus when it is
  // hidden.
  const bool applyHadFocus = _apply->hasFocus();
  _minus->setVisible(!pending);
  _plus->setVisible(!pending);
  _apply->setVisible(pending);
  _minus->setEnabled(_count.canStepDown() && !_minusHeld);
  _plus->setEnabled(_count.canStepUp() && !_plusHeld);
  // Green while another side may be added, grey at the limit.
  const bool plusOpen = _count.sides() < AngleFinderCount::kMaxStepped;
  // The colour follows the count alone. The press guard disables the button for a moment but does
  // not change the colour chosen here.
  _plus->setIcon(Theme::icon(QStringLiteral("add_circle"),
                             plusOpen ? Theme::brand() : Theme::color(Theme::Role::FaintText), 30));
  _apply->setEnabled(!_applying);
  _apply->setText(_applying ? QStringLiteral("Applying…") : QStringLiteral("Apply"));
  _countError->setText(_count.error());
  _countError->setAccessibleName(_count.error());
  _countError->setVisible(!_count.error().isEmpty());
  if (applyHadFocus && !_apply->isVisible()) _countField->setFocus(Qt::OtherFocusReason);
}

QStringList AngleFinderScreen::sideLabels() const {
  QStringList labels;
  for (const QLabel* label : _sideNames) labels.append(label->text());
  return labels;
}

// Replaces the side fields and diagonal rows to match the current count; the typed lengths are
// lost with the old ones. Called once by the constructor and then after a step or an applied
// count.
void AngleFinderScreen::rebuild() {
  const int n = _count.sides();
  // Deleting the two containers deletes the fields in them. The lists below still hold those
  // pointers, so they are cleared before anything reads them.
  delete _sidesGrid;
  delete _diagonalRows;
  _sideFields.clear();
  _sideNames.clear();
  _diagonals.clear();
  // The card belongs to the former shape, so it goes too. deleteLater() waits for the event loop,
  // in case one of its own events is still being handled.
  if (_result) {
    _result->deleteLater();
    _result = nullptr;
  }

  _sidesGrid = new QWidget(_sidesCard);
  auto* grid = new QGridLayout(_sidesGrid);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(16);
  grid->setVerticalSpacing(6);
  const int columns = 2;
  for (int k = 0; k < n; ++k) {
    const QString name = AngleFinderCalculation::sideLabel(k, n);
    auto* label = new QLabel(name, _sidesGrid);
    auto* field = lengthField(name, _sidesGrid);
    label->setBuddy(field);
    // Two sides share a row, with the label above its field: k = 3 puts the label in grid row 2
    // and the field in row 3, both in column 1.
    grid->addWidget(label, (k / columns) * 2, k % columns);
    grid->addWidget(field, (k / columns) * 2 + 1, k % columns);
    // eventFilter() uses this to move on with Enter.
    field->installEventFilter(this);
    _sideFields.append(field);
    _sideNames.append(label);
  }
  _sidesCard->body()->addWidget(_sidesGrid);

  _diagonalRows = new QWidget(_diagonalCard);
  auto* rows = new QVBoxLayout(_diagonalRows);
  rows->setContentsMargins(0, 0, 0, 0);
  // A polygon with n sides is split into triangles by n - 3 diagonals. The defaults fan out from
  // corner 0: for n = 5 they run to corners 2 and 3, and for n = 3 there are none.
  for (int k = 0; k < n - 3; ++k) {
    DiagonalRow d;
    d.fromVertex = 0;
    d.toVertex = k + 2;
    d.row = new QWidget(_diagonalRows);
    auto* line = new QHBoxLayout(d.row);
    line->setContentsMargins(0, 0, 0, 0);
    d.from = new QComboBox(d.row);
    for (int v = 0; v < n; ++v) d.from->addItem(AngleFinderCalculation::vertexLabel(v), v);
    d.from->setCurrentIndex(0);
    d.to = new QComboBox(d.row);
    d.length = lengthField(QString(), d.row);
    d.length->installEventFilter(this);
    auto* arrow = new QLabel(QStringLiteral(" → "), d.row);
    arrow->setAccessibleName(QStringLiteral("to"));
    line->addWidget(d.from);
    line->addWidget(arrow);
    line->addWidget(d.to);
    auto* lengthName = new QLabel(QStringLiteral("Length (ft)"), d.row);
    lengthName->setBuddy(d.length);
    line->addSpacing(8);
    line->addWidget(lengthName);
    line->addWidget(d.length, 1);
    rows->addWidget(d.row);
    _diagonals.append(d);
    // Must follow the append and take the stored element, not d: fillToList() works out the row's
    // number from its place in _diagonals.
    fillToList(_diagonals.last());
    // The slots keep the index and look the row up again, because appending more rows can move the
    // elements. They listen to activated, which only the user triggers, so refilling a list in
    // code does not call them.
    const int index = k;
    connect(d.from, &QComboBox::activated, this, [this, index](int) {
      DiagonalRow& r = _diagonals[index];
      r.fromVertex = r.from->currentData().toInt();
      fillToList(r);
    });
    connect(d.to, &QComboBox::activated, this, [this, index](int) {
      DiagonalRow& r = _diagonals[index];
      // With no choice in the list there is no data to read, and the row keeps its former corner.
      if (r.to->currentIndex() >= 0) r.toVertex = r.to->currentData().toInt();
      // Renews the accessible name, which contains the chosen corners.
      fillToList(r);
    });
  }
  _diagonalCard->body()->addWidget(_diagonalRows);
  // A triangle has no diagonals, so the empty card is hidden.
  _diagonalCard->setVisible(n > 3);

  // Tab follows the page: count, its buttons, the sides in order, each diagonal row, then Generate.
  QWidget* previous = _apply;
  for (QLineEdit* field : _sideFields) {
    setTabOrder(previous, field);
    previous = field;
  }
  for (const DiagonalRow& d : _diagonals) {
    setTabOrder(previous, d.from);
    setTabOrder(d.from, d.to);
    setTabOrder(d.to, d.length);
    previous = d.length;
  }
  setTabOrder(previous, _generate);
}

// Fills the second list, restores its choice and renews the accessible names. The row must be an
// element of _diagonals.
void AngleFinderScreen::fillToList(DiagonalRow& row) {
  // Every corner but the row's first; when both name one corner the list shows no choice.
  row.to->clear();
  const int n = _count.sides();
  for (int v = 0; v < n; ++v)
    if (v != row.fromVertex) row.to->addItem(AngleFinderCalculation::vertexLabel(v), v);
  // findData() gives -1 when toVertex equals fromVertex. toVertex itself is kept, so with both at
  // 2 the choice of 2 returns as soon as the first corner changes to another one.
  row.to->setCurrentIndex(row.to->findData(row.toVertex));
  const QString corners = AngleFinderCalculation::diagonalLabel(row.fromVertex, row.toVertex);
  // The distance from the start of the list is the index: the second row gives 1, so it is called
  // Diagonal 2.
  const int number = int(&row - _diagonals.data()) + 1;
  row.from->setAccessibleName(QStringLiteral("Diagonal %1 from").arg(number));
  row.to->setAccessibleName(QStringLiteral("Diagonal %1 to").arg(number));
  row.length->setAccessibleName(QStringLiteral("Diagonal %1 (%2) length (ft)").arg(number).arg(corners));
}

// Enter moves from side to side, then through the diagonal lengths, and ends at Generate. Other
// keys and events take the normal way.
bool AngleFinderScreen::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return QWidget::eventFilter(watched, event);
  // The cast serves only to compare pointers. A diagonal's length field is not in this list and
  // gives -1.
  const int side = int(_sideFields.indexOf(static_cast<QLineEdit*>(watched)));
  if (side >= 0) {
    if (side + 1 < _sideFields.size()) _sideFields[side + 1]->setFocus(Qt::TabFocusReason);
    else if (!_diagonals.isEmpty()) _diagonals.first().length->setFocus(Qt::TabFocusReason);
    else _generate->setFocus(Qt::TabFocusReason);
    // Ends the key press here, so the field does not handle Enter as well.
    return true;
  }
  for (int j = 0; j < _diagonals.size(); ++j) {
    if (_diagonals[j].length != watched) continue;
    if (j + 1 < _diagonals.size()) {
      _diagonals[j + 1].length->setFocus(Qt::TabFocusReason);
    } else {
      // The last length also starts the calculation. Generate gets the focus first and keeps it if
      // there is no card to move on to.
      _generate->setFocus(Qt::TabFocusReason);
      calculate();
      if (_result) _result->applyButton()->setFocus(Qt::TabFocusReason);
    }
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

// Collects the texts unparsed, sides in page order and each diagonal with its two corners. The
// outcome holds either a result or a message for the user.
void AngleFinderScreen::calculate() {
  QStringList sides;
  for (const QLineEdit* field : _sideFields) sides.append(field->text());
  QList<AngleFinderCalculation::DiagonalText> diagonals;
  for (const DiagonalRow& d : _diagonals) diagonals.append({d.fromVertex, d.toVertex, d.length->text()});
  const AngleFinderCalculation::Outcome outcome = AngleFinderCalculation::calculate(sides, diagonals);
  if (!outcome.result) {
    // The last result, if any, stays on screen.
    _shell.overlays.showSnackBar(outcome.message, Theme::color(Theme::Role::SnackBar), kMessageMs);
    return;
  }
  showResult(*outcome.result);
}

void AngleFinderScreen::showResult(const AngleFinderCalculation::Result& result) {
  auto* card = new GeometryResultCard(result.area, result.angles, result.points);
  connect(card, &GeometryResultCard::applyRequested, this, &AngleFinderScreen::openEditor);
  // A new card takes the place of the old one; the first one goes right below Generate.
  if (_result) {
    _columnLayout->replaceWidget(_result, card);
    _result->deleteLater();
  } else {
    _columnLayout->insertWidget(_columnLayout->indexOf(_generate) + 1, card);
  }
  _result = card;
  // The card was made after rebuild() set the tab order, so its button is linked in here.
  setTabOrder(_generate, card->applyButton());
  // The page glides to its end so the card shows. The end is read on every step: the card's
  // height is only known once the page has been laid out again.
  QPointer<QScrollBar> bar = _scroll->verticalScrollBar();
  auto* glide = new QVariantAnimation(this);
  glide->setDuration(kScrollMs);
  glide->setEasingCurve(QEasingCurve::OutCubic);
  glide->setStartValue(0.0);
  glide->setEndValue(1.0);
  // Fixed at the start of the glide, while the end may still move. With a start of 200 and a
  // maximum of 1000, a progress of 0.5 scrolls to 600.
  const int start = bar->value();
  connect(glide, &QVariantAnimation::valueChanged, this, [bar, start](const QVariant& progress) {
    if (bar) bar->setValue(start + int((bar->maximum() - start) * progress.toDouble()));
  });
  // The animation deletes itself at the end; if the screen goes first, it is deleted as its child.
  glide->start(QAbstractAnimation::DeleteWhenStopped);
}

void AngleFinderScreen::openEditor(const QList<QPointF>& polygon) {
  _shell.navigator.push(Screens::partitionEditor(_shell, polygon, nullptr));
}

void AngleFinderScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The limit depends on the window's width, so it is chosen again on a resize.
  applyWidth();
}

void AngleFinderScreen::applyWidth() {
  const int width = window()->width();
  // A window 1300 wide gives a column of at most 1100, one of 900 gives 850, and at 700 or less
  // there is no limit.
  _column->setMaximumWidth(width > 1100 ? 1100 : width > 700 ? 850 : QWIDGETSIZE_MAX);
}

}  // namespace zemlora
