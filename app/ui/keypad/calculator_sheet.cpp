/*
 * Builds the calculator keypad with its header, history and current line, and translates clicks
 * and typing into calls on CalculatorState. The sum itself lives in that state: input goes there,
 * and its changed signal brings refresh() to read back the lines and the clear key's meaning.
 * Housing decides between a docked panel and a sheet with back arrow, drag to close and a height
 * taken from its window; Input decides whether it takes the keyboard and shows a caret. The build
 * methods run first in the constructor, as refresh() and refreshFocus() use the widgets they
 * create.
 */
#include "ui/keypad/calculator_sheet.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/keypad/calculator_state.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr int kHeaderHeight = 60;
constexpr int kDisplayHeight = 140;
// A row of keys is at most this high, so a tall window does not pull the rows apart.
constexpr int kMaxKeyRowHeight = 88;
constexpr int kKeyRows = 5;
constexpr int kKeysMarginTop = 10;
constexpr int kKeysMarginBottom = 12;
constexpr int kBlinkMs = 500;
constexpr int kCaretFadeMs = 120;
// Pixels the header must be pulled down before the sheet asks to close.
constexpr int kCloseDragDistance = 80;
// The state is given these two signs for multiply and divide, from clicks and typing alike, not *
// and /.
const QChar kTimes(0x00D7);
const QChar kDivide(0x00F7);

QColor dangerRed() { return Theme::color(Theme::Role::Danger); }

// One round key of the keypad: a text or an icon glyph on a circle as large as its cell allows.
// Keys never take the focus: a click on one leaves it with the keypad (or with the host screen).
class KeypadKey : public QAbstractButton {
public:
  // The role sets colours, font weight and, for Equals, the shape; what a key does is set by its
  // click connection.
  enum class Role { Digit, Clear, Operator, Equals };

  KeypadKey(const QString& label, bool isIcon, Role role, const QString& accessibleName, QWidget* parent)
      : QAbstractButton(parent), _isIcon(isIcon), _role(role) {
    // For an icon key this is the glyph's name in the icon font, such as backspace, so a readable
    // name is passed separately.
    setText(label);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(40, 40);
  }

  void setLabel(const QString& label, const QString& accessibleName) {
    setText(label);
    setAccessibleName(accessibleName);
    setToolTip(accessibleName);
  }

  QSize sizeHint() const override { return {72, 64}; }

protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A 72 by 64 cell gives margin 6 and a circle of 52 px; for Equals it gives margin 3, height
    // 58 and width 66. Below 56 px the margin drops to 2 for every role, leaving more of a small
    // cell to the key.
    const int margin = std::min(width(), height()) < 56 ? 2 : (_role == Role::Equals ? 3 : 6);
    const int diameter = std::max(0, std::min(width(), height()) - 2 * margin);
    // "=" is the larger key: a wide pill across its cell rather than a circle.
    const int keyWidth = _role == Role::Equals ? std::max(diameter, width() - 2 * margin) : diameter;
    const QRectF key((width() - keyWidth) / 2.0, (height() - diameter) / 2.0, keyWidth, diameter);

    QColor fill = Qt::white;
    QColor label = Theme::nearBlack();
    switch (_role) {
      case Role::Digit: break;
      case Role::Clear: label = dangerRed(); break;
      case Role::Operator:
        fill = Theme::color(Theme::Role::KeyTint);
        label = Theme::brand();
        break;
      case Role::Equals:
        fill = Theme::brand();
        label = Qt::white;
        break;
    }
    if (isDown()) fill = fill.darker(112);
    else if (underMouse()) fill = fill.darker(104);

    // A soft shadow under the key, then the key.
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::shade(22));
    painter.drawRoundedRect(key.translated(0, 1.5), diameter / 2.0, diameter / 2.0);
    painter.setBrush(fill);
    painter.drawRoundedRect(key, diameter / 2.0, diameter / 2.0);

    painter.setPen(label);
    // Integer arithmetic: 52 px gives a glyph of 21. A 40 px cell has a 36 px circle, whose 15 is
    // raised to 16.
    const int glyph = std::max(16, diameter * 42 / 100);
    if (_isIcon) {
      painter.setFont(Theme::iconFont(glyph));
    } else {
      QFont font = this->font();
      font.setPixelSize(glyph);
      font.setWeight(_role == Role::Digit ? QFont::Medium : QFont::DemiBold);
      painter.setFont(font);
    }
    painter.drawText(key, Qt::AlignCenter, text());
  }

private:
  bool _isIcon;
  Role _role;
};

}  // namespace

CalculatorSheet::CalculatorSheet(CalculatorState& state, Housing housing, Input input, QWidget* parent)
    : QWidget(parent), _state(state), _housing(housing), _input(input) {
  setObjectName(QStringLiteral("calculatorSheet"));
  setAccessibleName(QStringLiteral("Zemlora Calculator"));
  // With pointer input alone the sheet takes no focus by click or Tab, so the screen's own field
  // stays active.
  setFocusPolicy(_input == Input::KeyboardAndPointer ? Qt::StrongFocus : Qt::NoFocus);
  setAttribute(Qt::WA_StyledBackground, true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildHeader());
  layout->addWidget(buildDisplay());
  // Spare height lies beside the keys, not between their rows: under them when docked (they stay
  // by the display), over them in the sheet (they stay at its bottom edge).
  QWidget* keys = buildKeys();
  if (!isEmbedded()) layout->addStretch(1);
  // Against a stretch of 1 the weight of 100 gives the keys nearly all the height until they reach
  // their maximum of 5 * 88 + 10 + 12 = 462 px; what lies beyond goes to the spacer.
  layout->addWidget(keys, 100);
  if (isEmbedded()) layout->addStretch(1);

  _blinkTimer = new QTimer(this);
  _blinkTimer->setInterval(kBlinkMs);
  connect(_blinkTimer, &QTimer::timeout, this, &CalculatorSheet::blink);
  connect(&_state, &CalculatorState::changed, this, &CalculatorSheet::refresh);
  // focusChanged fires for the whole application. A pointer-only sheet can do without it: the call
  // to refreshFocus() below hides its caret and nothing shows it again.
  if (_input == Input::KeyboardAndPointer)
    connect(qApp, &QApplication::focusChanged, this, &CalculatorSheet::refreshFocus);
  refresh();
  refreshFocus();
}

QWidget* CalculatorSheet::buildHeader() {
  _header = new QWidget(this);
  _header->setObjectName(QStringLiteral("calculatorHeader"));
  _header->setAttribute(Qt::WA_StyledBackground, true);
  _header->setFixedHeight(kHeaderHeight);
  _header->setProperty("rounded", !isEmbedded());
  auto* row = new QHBoxLayout(_header);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);

  auto* title = new QLabel(QStringLiteral("Zemlora Calculator"), _header);
  QFont font = title->font();
  font.setPixelSize(19);
  font.setWeight(QFont::DemiBold);
  title->setFont(font);

  if (isEmbedded()) {
    auto* icon = new QLabel(_header);
    icon->setPixmap(Theme::icon(QStringLiteral("calculate"), Qt::white, 26).pixmap(26, 26));
    row->addWidget(icon);
    row->addWidget(title, 1);
  } else {
    auto* back = new QToolButton(_header);
    back->setIcon(Theme::icon(QStringLiteral("arrow_back"), Qt::white, 24));
    back->setIconSize(QSize(24, 24));
    back->setAutoRaise(true);
    back->setFixedSize(40, 40);
    back->setFocusPolicy(Qt::NoFocus);
    back->setCursor(Qt::PointingHandCursor);
    back->setAccessibleName(QStringLiteral("Close calculator"));
    back->setToolTip(QStringLiteral("Close calculator"));
    connect(back, &QToolButton::clicked, this, &CalculatorSheet::closeRequested);
    title->setAlignment(Qt::AlignCenter);
    row->addWidget(back);
    row->addWidget(title, 1);
    row->addSpacing(40);  // balances the arrow so the title sits in the middle
    // Installed just for the sheet, so a docked header does not react to dragging.
    _header->installEventFilter(this);
  }
  return _header;
}

QWidget* CalculatorSheet::buildDisplay() {
  auto* display = new QWidget(this);
  display->setObjectName(QStringLiteral("calculatorDisplay"));
  display->setAttribute(Qt::WA_StyledBackground, true);
  display->setFixedHeight(kDisplayHeight);
  auto* column = new QVBoxLayout(display);
  column->setContentsMargins(12, 8, 12, 8);
  column->setSpacing(4);

  // The finished lines, resting at their newest end.
  _history = new QLabel(display);
  // Plain text keeps Qt from taking a line for markup.
  _history->setTextFormat(Qt::PlainText);
  _history->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  _history->setObjectName(QStringLiteral("calculatorHistory"));
  QFont historyFont = _history->font();
  historyFont.setPixelSize(15);
  _history->setFont(historyFont);
  _history->setAccessibleName(QStringLiteral("Calculation history"));
  _historyScroll = new QScrollArea(display);
  _historyScroll->setWidget(_history);
  _historyScroll->setWidgetResizable(true);
  _historyScroll->setFrameShape(QFrame::NoFrame);
  _historyScroll->setFocusPolicy(Qt::NoFocus);
  _historyScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _historyScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _historyScroll->setObjectName(QStringLiteral("calculatorHistoryScroll"));
  // The range changes once added text has been laid out, so this is the moment to jump to the new
  // end; doing it right after setText() would still use the old range. The bars are hidden but
  // keep working.
  for (QScrollBar* bar : {_historyScroll->verticalScrollBar(), _historyScroll->horizontalScrollBar()})
    connect(bar, &QScrollBar::rangeChanged, bar, [bar](int, int max) { bar->setValue(max); });
  column->addWidget(_historyScroll, 1);

  // The current line: large digits resting at their right end, then the caret.
  _currentFrame = new QWidget(display);
  _currentFrame->setObjectName(QStringLiteral("calculatorCurrentLine"));
  _currentFrame->setAttribute(Qt::WA_StyledBackground, true);
  _currentFrame->setFixedHeight(56);
  auto* frameRow = new QHBoxLayout(_currentFrame);
  frameRow->setContentsMargins(8, 2, 8, 2);
  auto* lineScroll = new QScrollArea(_currentFrame);
  lineScroll->setFrameShape(QFrame::NoFrame);
  lineScroll->setFocusPolicy(Qt::NoFocus);
  lineScroll->setWidgetResizable(true);
  lineScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lineScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  lineScroll->setObjectName(QStringLiteral("calculatorLineScroll"));
  auto* line = new QWidget(lineScroll);
  auto* lineRow = new QHBoxLayout(line);
  lineRow->setContentsMargins(0, 0, 0, 0);
  lineRow->setSpacing(2);
  lineRow->addStretch(1);
  _current = new QLabel(line);
  _current->setTextFormat(Qt::PlainText);
  QFont currentFont = _current->font();
  currentFont.setPixelSize(34);
  currentFont.setWeight(QFont::Bold);
  _current->setFont(currentFont);
  _current->setObjectName(QStringLiteral("calculatorCurrent"));
  lineRow->addWidget(_current);
  _caret = new QWidget(line);
  _caret->setFixedSize(2, 36);
  _caret->setAttribute(Qt::WA_StyledBackground, true);
  lineRow->addWidget(_caret);
  lineScroll->setWidget(line);
  connect(lineScroll->horizontalScrollBar(), &QScrollBar::rangeChanged, lineScroll,
          [bar = lineScroll->horizontalScrollBar()](int, int max) { bar->setValue(max); });
  frameRow->addWidget(lineScroll);
  column->addWidget(_currentFrame);

  _caretFade = new QVariantAnimation(this);
  _caretFade->setDuration(kCaretFadeMs);
  // The animated value runs between 0 and 255 and goes to Theme::shade(); blink() sets the
  // direction by its start and end values.
  connect(_caretFade, &QVariantAnimation::valueChanged, _caret, [this](const QVariant& value) {
    _caret->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::shade(value.toInt()))));
  });
  return display;
}

QWidget* CalculatorSheet::buildKeys() {
  auto* keys = new QWidget(this);
  auto* grid = new QGridLayout(keys);
  grid->setContentsMargins(10, kKeysMarginTop, 10, kKeysMarginBottom);
  keys->setMaximumHeight(kKeyRows * kMaxKeyRowHeight + kKeysMarginTop + kKeysMarginBottom);
  grid->setSpacing(4);
  using Role = KeypadKey::Role;
  // Makes one key, places it and connects it. The locals it captures by reference are used during
  // buildKeys() alone; the action, which outlives the call, is copied by connect().
  auto key = [&](int row, int column, const QString& label, bool isIcon, Role role, const QString& name,
                 auto action) {
    auto* button = new KeypadKey(label, isIcon, role, name, keys);
    connect(button, &QAbstractButton::clicked, this, action);
    grid->addWidget(button, row, column);
    return button;
  };
  // Carries ch by value, since a click comes long after the loop variables are gone.
  auto adder = [this](QChar ch) { return [this, ch] { _state.add(ch); }; };

  // Both the click here and the label in refresh() ask clearsAll(), so the key does what it shows:
  // AC calls clear() and C calls clearCurrent().
  _clearKey = key(0, 0, QStringLiteral("AC"), false, Role::Clear, QStringLiteral("All clear"), [this] {
    if (_state.clearsAll()) _state.clear();
    else _state.clearCurrent();
  });
  key(0, 1, QStringLiteral("backspace"), true, Role::Clear, QStringLiteral("Backspace"), [this] { _state.backspace(); });
  key(0, 2, QStringLiteral("%"), false, Role::Operator, QStringLiteral("Percent"), [this] { _state.percent(); });
  key(0, 3, QString(kDivide), false, Role::Operator, QStringLiteral("Divide"), adder(kDivide));
  const char* digits[3][3] = {{"7", "8", "9"}, {"4", "5", "6"}, {"1", "2", "3"}};
  const struct {
    const char* icon;
    const char* name;
    QChar sign;
  } signs[3] = {{"close", "Multiply", kTimes}, {"remove", "Minus", u'-'}, {"add", "Plus", u'+'}};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      const QString digit = QString::fromLatin1(digits[row][column]);
      key(row + 1, column, digit, false, Role::Digit, digit, adder(digit.front()));
    }
    key(row + 1, 3, QString::fromLatin1(signs[row].icon), true, Role::Operator, QString::fromLatin1(signs[row].name),
        adder(signs[row].sign));
  }
  key(4, 0, QStringLiteral("\u221A"), false, Role::Digit, QStringLiteral("Square root"), [this] { _state.root(); });
  key(4, 1, QStringLiteral("0"), false, Role::Digit, QStringLiteral("0"), adder(u'0'));
  key(4, 2, QStringLiteral("."), false, Role::Digit, QStringLiteral("Decimal point"), adder(u'.'));
  key(4, 3, QStringLiteral("="), false, Role::Equals, QStringLiteral("Equals"), [this] { _state.calculate(); });
  for (int i = 0; i < 4; ++i) grid->setColumnStretch(i, 1);
  for (int i = 0; i < 5; ++i) grid->setRowStretch(i, 1);
  return keys;
}

// Reads everything anew from the state, so it does not matter which input caused the change or how
// many there were.
void CalculatorSheet::refresh() {
  const QStringList lines = _state.historyLines();
  _history->setText(lines.join(u'\n'));
  // Read out as the lines themselves, not only as what the area is.
  _history->setAccessibleName(lines.isEmpty() ? QStringLiteral("Calculation history")
                                              : QStringLiteral("Calculation history: ") + lines.join(QStringLiteral("; ")));
  const QString line = _state.currentLine();
  _current->setText(line);
  _current->setAccessibleName(line.isEmpty() ? QStringLiteral("Empty") : line);
  const bool all = _state.clearsAll();
  // The cast holds because buildKeys() makes _clearKey as a KeypadKey; code that replaces the key
  // has to keep that type.
  static_cast<KeypadKey*>(_clearKey)->setLabel(all ? QStringLiteral("AC") : QStringLiteral("C"),
                                               all ? QStringLiteral("All clear") : QStringLiteral("Clear"));
  _clearKey->update();
}

// Tells whether the keyboard is with the sheet or one of its children. A pointer-only sheet
// answers no without looking, which keeps its caret hidden.
bool CalculatorSheet::holdsKeyboardFocus() const {
  if (_input == Input::PointerOnly) return false;
  const QWidget* focus = QApplication::focusWidget();
  return focus && (focus == this || isAncestorOf(focus));
}

void CalculatorSheet::refreshFocus() {
  const bool focused = holdsKeyboardFocus();
  // Restyling is done on a real change, because focusChanged also reports moves between widgets
  // elsewhere. It is needed because Qt does not re-evaluate a style sheet by itself when a
  // property changes.
  if (_currentFrame->property("focused").toBool() != focused) {
    _currentFrame->setProperty("focused", focused);
    Theme::restyle(_currentFrame);
  }
  _caret->setVisible(focused);
  if (focused) {
    // A fade under way would overwrite the colour set next, so it is stopped first and the caret
    // takes the current phase at once.
    _caretFade->stop();
    _caret->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::css(Theme::shade(_caretOn ? 255 : 0))));
  }
}

// Each 500 ms tick flips the phase, so a full cycle takes one second; a fade fills 120 ms of a
// tick and the caret stands still for the other 380.
void CalculatorSheet::blink() {
  if (!isVisible()) {
    _blinkTimer->stop();
    return;
  }
  // Flipped even without focus, so refreshFocus() finds a current phase when the keyboard comes
  // back.
  _caretOn = !_caretOn;
  if (!holdsKeyboardFocus()) return;
  _caretFade->stop();
  _caretFade->setStartValue(_caretOn ? 0 : 255);
  _caretFade->setEndValue(_caretOn ? 255 : 0);
  _caretFade->start();
}

void CalculatorSheet::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The sheet may have been moved under another window since it was built, so the watched window
  // is checked at each showing.
  watchWindow();
  if (_input == Input::KeyboardAndPointer) {
    _blinkTimer->start();
    // The floating sheet takes the keyboard when it opens; a docked keypad waits for Tab or a click,
    // so the screen's own first field keeps the focus.
    if (!isEmbedded())
      QTimer::singleShot(0, this, [this] {  // after whoever showed us has placed its own focus
        // The sheet may be hidden again before the queued call runs; if it is destroyed first, Qt
        // drops the call.
        if (isVisible()) setFocus(Qt::OtherFocusReason);
      });
  }
}

void CalculatorSheet::hideEvent(QHideEvent* event) {
  _blinkTimer->stop();
  QWidget::hideEvent(event);
}

void CalculatorSheet::watchWindow() {
  QWidget* current = window();
  if (current == _watchedWindow) return;
  // The filter moves along, so a former window no longer reports to this sheet. A sheet that is
  // its own window has no host to follow and installs none.
  if (_watchedWindow) _watchedWindow->removeEventFilter(this);
  _watchedWindow = current;
  if (_watchedWindow != this) _watchedWindow->installEventFilter(this);
  updateGeometry();
}

QSize CalculatorSheet::sizeHint() const {
  if (isEmbedded()) return {300, 640};
  const QWidget* host = window();
  // A window 900 px high gives 720; with no host window the height is 640.
  return {420, host && host != this ? qRound(host->height() * 0.8) : 640};
}

QSize CalculatorSheet::minimumSizeHint() const { return {240, kHeaderHeight + kDisplayHeight + 5 * 44}; }

bool CalculatorSheet::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _watchedWindow && event->type() == QEvent::Resize) {
    updateGeometry();  // the sheet's height follows the window's
  } else if (watched == _header) {
    // Dragging the header down closes the bottom sheet, as a pull on its handle would.
    if (event->type() == QEvent::MouseButtonPress) {
      _headerDragStartY = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
    } else if (event->type() == QEvent::MouseMove && _headerDragStartY >= 0) {
      // From a press at y = 300 the pull closes at 381, as 380 is exactly the distance and not
      // more. The start is then reset to -1, so further moves of the same drag do not ask again.
      if (static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y() - _headerDragStartY > kCloseDragDistance) {
        _headerDragStartY = -1;
        emit closeRequested();
        return true;
      }
    } else if (event->type() == QEvent::MouseButtonRelease) {
      _headerDragStartY = -1;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void CalculatorSheet::keyPressEvent(QKeyEvent* event) {
  // A held key counts once. Ignored events travel on to the parent widget, so the screen around a
  // docked keypad can still use them.
  if (_input == Input::PointerOnly || event->isAutoRepeat()) {
    event->ignore();
    return;
  }
  // A docked keypad has nothing to close, so there Escape falls through and is ignored below.
  if (event->key() == Qt::Key_Escape && !isEmbedded()) {
    emit closeRequested();
    return;
  }
  // Shortcuts of the window (Ctrl+C and the like) are not calculator keys.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    event->ignore();
    return;
  }
  const QString text = event->text();
  const int key = event->key();
  // Typed text is tested before key codes, so the character a layout yields counts: Shift+8 on a
  // US keyboard arrives as * and multiplies. Shift is therefore not among the modifiers refused
  // above.
  if (text == QLatin1String("*")) _state.add(kTimes);
  else if (text == QLatin1String("+")) _state.add(u'+');
  else if (text.size() == 1 && text.front() >= u'0' && text.front() <= u'9') _state.add(text.front());
  else if (key == Qt::Key_Plus) _state.add(u'+');
  else if (key == Qt::Key_Minus) _state.add(u'-');
  else if (key == Qt::Key_Asterisk) _state.add(kTimes);
  else if (key == Qt::Key_Slash) _state.add(kDivide);
  else if (key == Qt::Key_Period) _state.add(u'.');
  else if (key == Qt::Key_Percent) _state.percent();
  else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Equal) _state.calculate();
  else if (key == Qt::Key_Backspace) _state.backspace();
  else if (key == Qt::Key_Delete) _state.clear();
  else if (key == Qt::Key_C) _state.clearCurrent();
  else if (key == Qt::Key_R) _state.root();
  else {
    event->ignore();
    return;
  }
  // Accepted keys stop here, so Return calculates and does not also reach a parent that would act
  // on it.
  event->accept();
}

}  // namespace zemlora
