/*
 * Exercises the calculator's widgets in a real window: the floating button with its bottom sheet,
 * the panel docked at the side, and the host that switches between the two as the window's width
 * changes. The widgets of a test share one CalculatorState and one CalculatorVisibility, so input
 * through one keypad shows in the other and the flag reaches the button without a direct call.
 * Tests build the widgets first, then show the window, and read positions only after events have
 * been processed, because layouts settle there.
 */
#include <QAccessible>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "core/keypad/calculator_state.h"
#include "core/keypad/calculator_visibility.h"
#include "platform/preference_store.h"
#include "temp_home.h"
#include "ui/keypad/calculator_host.h"
#include "ui/keypad/calculator_sheet.h"
#include "ui/keypad/desktop_calculator_panel.h"
#include "ui/keypad/floating_calculator.h"
#include "ui/shell/overlay_host.h"

using namespace zemlora;

namespace {

// A window with a 56 px title bar above the screen's content, as the screens lay themselves out.
struct Window {
  // Members are destroyed from the bottom up, so the widgets under root go before the state and
  // the visibility flag they were given. The store needs the home's path and the state needs the
  // store, which fixes the order at the top.
  test::TempHome home;
  platform::PreferenceStore store{home.file(QStringLiteral("prefs.json"))};
  CalculatorState state{store};
  CalculatorVisibility visibility;
  QWidget root;
  OverlayHost overlays{&root};
  // Has no parent yet; the constructor's layout hands it to root, which then deletes it.
  QWidget* content = new QWidget;

  explicit Window(QSize size) {
    auto* layout = new QVBoxLayout(&root);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QLabel(QStringLiteral("title"));
    bar->setFixedHeight(56);
    layout->addWidget(bar);
    // The stretch gives the content all the height the bar leaves: 544 px in a window 600 high.
    layout->addWidget(content, 1);
    root.resize(size);
  }
  void show() {
    root.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&root));
  }
  // Processes events before it returns, so that callers can read the new positions on the next
  // line.
  void resize(QSize size) {
    root.resize(size);
    QApplication::processEvents();
  }
};

// Drags by the given distance in window pixels. The button moves under the pointer, so each step
// starts from a fixed global point and is mapped back to the button's present place; adding up
// local positions would count its own movement twice. The fourth step is the full distance, and
// the release happens at the same point.
void drag(QWidget* button, QPoint by) {
  const QPoint start(30, 30);
  QTest::mousePress(button, Qt::LeftButton, {}, start);
  // Several steps, as a real drag sends them; positions are relative to where the button started.
  const QPoint origin = button->mapToGlobal(start);
  for (int step = 1; step <= 4; ++step) {
    const QPoint global = origin + by * step / 4;
    // Built by hand so that the event carries the left button as held down, with no button as the
    // cause of the move.
    QMouseEvent move(QEvent::MouseMove, button->mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(button, &move);
  }
  QTest::mouseRelease(button, Qt::LeftButton, {}, button->mapFromGlobal(origin + by));
}

TEST(FloatingCalculatorView, StaysInsideTheWindowAtFirstLayoutAndOnEveryResize) {
  Window window(QSize(800, 600));
  auto* button = new FloatingCalculator(window.state, window.visibility, window.overlays, window.content);
  window.show();
  EXPECT_EQ(button->position(), QPoint(300, 480));  // (300, 500) would stand below 600 − 120

  window.resize(QSize(450, 500));
  // The lowest place is again the window's height less 120, here 500 − 120. Sideways 300 still
  // fits, as the limit is the width less 60, here 390.
  EXPECT_EQ(button->position(), QPoint(300, 380));
  window.resize(QSize(320, 300));
  // Now both limits apply: 320 − 60 = 260 and 300 − 120 = 180.
  EXPECT_EQ(button->position(), QPoint(260, 180));
  EXPECT_TRUE(window.content->rect().contains(button->geometry()));
  // Room again: the button goes back to where it was put.
  window.resize(QSize(1000, 800));
  // The limits only affect where the button is shown and do not overwrite its wanted place, or it
  // would stay at (260, 180) here.
  EXPECT_EQ(button->position(), QPoint(300, 500));
}

TEST(FloatingCalculatorView, DragIsBoundedByTheWindow) {
  Window window(QSize(800, 600));
  auto* button = new FloatingCalculator(window.state, window.visibility, window.overlays, window.content);
  window.show();
  drag(button, QPoint(-100, -50));
  // The drag counts from where the button is seen, 480, and not from the wanted 500: 480 − 50 =
  // 430.
  EXPECT_EQ(button->position(), QPoint(200, 430));
  drag(button, QPoint(-1000, -1000));
  EXPECT_EQ(button->position(), QPoint(0, 0));
  drag(button, QPoint(2000, 2000));
  // The far corner for 800 x 600: 800 − 60 and 600 − 120.
  EXPECT_EQ(button->position(), QPoint(740, 480));
  EXPECT_EQ(button->openSheet(), nullptr);  // a drag is not a click
}

TEST(FloatingCalculatorView, ClickOpensTheKeypadInABottomSheetThatClosesAgain) {
  Window window(QSize(800, 600));
  auto* button = new FloatingCalculator(window.state, window.visibility, window.overlays, window.content);
  window.show();
  QTest::mouseClick(button, Qt::LeftButton);
  // A guarded pointer, because closing may delete the entry while the test still holds it.
  QPointer<OverlayEntry> sheet = button->openSheet();
  ASSERT_TRUE(sheet);
  auto* keypad = qobject_cast<CalculatorSheet*>(sheet->content());
  ASSERT_TRUE(keypad);
  EXPECT_FALSE(keypad->isEmbedded());
  EXPECT_EQ(keypad->height(), 480);  // 80 % of the window
  window.resize(QSize(800, 700));
  EXPECT_EQ(keypad->height(), 560);

  QTest::keyClick(keypad, Qt::Key_Escape);
  QApplication::processEvents();
  // Closing may take a while, so an entry that is gone and one on its way out both count as
  // closed.
  EXPECT_TRUE(!sheet || sheet->isClosing());
}

TEST(FloatingCalculatorView, HiddenWhileTheFlagIsOff) {
  Window window(QSize(800, 600));
  auto* button = new FloatingCalculator(window.state, window.visibility, window.overlays, window.content);
  window.show();
  window.visibility.setVisible(false);
  EXPECT_FALSE(button->isVisible());
  // Clicks where the button stood before it was hidden: it covers 300 to 360 across and starts at
  // 480.
  QTest::mouseClick(window.content, Qt::LeftButton, {}, QPoint(330, 500));
  EXPECT_EQ(button->openSheet(), nullptr);
  window.visibility.setVisible(true);
  EXPECT_TRUE(button->isVisible());
}

// The limit itself still floats: at 1100 the button shows, and one pixel more docks the panel. The
// way back is checked as well, since the host has to bring its button back after having hidden it.
TEST(CalculatorHostView, DocksOnlyWhenTheWindowIsWiderThan1100) {
  Window window(QSize(1100, 700));
  auto* host = new CalculatorHost(new QLabel(QStringLiteral("screen")), window.state, window.visibility, window.overlays,
                                  {});
  window.content->setLayout(new QVBoxLayout);
  window.content->layout()->setContentsMargins(0, 0, 0, 0);
  window.content->layout()->addWidget(host);
  window.show();
  EXPECT_FALSE(host->isDocked());
  ASSERT_TRUE(host->floatingButton());
  EXPECT_TRUE(host->floatingButton()->isVisible());

  window.resize(QSize(1101, 700));
  EXPECT_TRUE(host->isDocked());
  EXPECT_EQ(host->panel()->width(), 300);
  // The screen's content moves aside by the panel's width and is not covered by it.
  EXPECT_EQ(host->content()->mapTo(host, QPoint(0, 0)).x(), 300);
  EXPECT_FALSE(host->floatingButton()->isVisible());
  // Hiding and showing the button's flag leaves the docked panel alone.
  window.visibility.setVisible(false);
  window.visibility.setVisible(true);
  EXPECT_TRUE(host->panel()->isVisible());
  EXPECT_FALSE(host->floatingButton()->isVisible());

  window.resize(QSize(900, 700));
  EXPECT_FALSE(host->isDocked());
  EXPECT_TRUE(host->floatingButton()->isVisible());
}

// AlwaysFloat keeps the button even at 1400 px. DockWhenWide docks there, but in a narrow window
// it offers no calculator at all, so floatingButton() is null and callers have to check for it.
TEST(CalculatorHostView, OtherPlacements) {
  Window window(QSize(1400, 800));
  auto* home = new CalculatorHost(new QLabel, window.state, window.visibility, window.overlays,
                                  {CalculatorHost::Placement::AlwaysFloat});
  auto* report = new CalculatorHost(new QLabel, window.state, window.visibility, window.overlays,
                                    {CalculatorHost::Placement::DockWhenWide});
  window.content->setLayout(new QHBoxLayout);
  window.content->layout()->addWidget(home);
  window.content->layout()->addWidget(report);
  window.show();
  EXPECT_FALSE(home->isDocked());
  EXPECT_TRUE(home->floatingButton()->isVisible());
  EXPECT_TRUE(report->isDocked());
  window.resize(QSize(800, 600));
  EXPECT_FALSE(report->isDocked());
  EXPECT_EQ(report->floatingButton(), nullptr);
}

// Typing goes to the two keypads in turn, and the expected values come out only if both work on
// the same state.
TEST(CalculatorSheetView, KeyboardDrivesTheSharedStateAndBothKeypadsShowIt) {
  Window window(QSize(1400, 800));
  auto* first = new DesktopCalculatorPanel(window.state);
  auto* second = new DesktopCalculatorPanel(window.state);
  window.content->setLayout(new QHBoxLayout);
  window.content->layout()->addWidget(first);
  window.content->layout()->addWidget(second);
  window.show();
  QApplication::setActiveWindow(&window.root);
  first->sheet()->setFocus();
  QTest::keyClicks(first->sheet(), QStringLiteral("12*3"));
  QTest::keyClick(first->sheet(), Qt::Key_Return);
  EXPECT_EQ(window.state.historyLines(), QStringList{QStringLiteral("12\u00D73 = 36")});
  // An operator straight after a result carries on from it, so this line begins with the 36 that
  // the first keypad worked out.
  QTest::keyClick(second->sheet(), Qt::Key_Slash);
  QTest::keyClick(second->sheet(), Qt::Key_4);
  // The percent key also finishes the calculation, without Return: 36 ÷ 0.04 = 900, and the
  // history grows to two lines.
  QTest::keyClick(second->sheet(), Qt::Key_Percent);  // 36 ÷ 4 %
  EXPECT_EQ(window.state.historyLines().size(), 2);
  EXPECT_EQ(window.state.result(), QStringLiteral("900"));
  QTest::keyClick(first->sheet(), Qt::Key_C, Qt::ControlModifier);  // a window shortcut, not "C"
  EXPECT_EQ(window.state.result(), QStringLiteral("900"));
  // After a result one Backspace leaves nothing in the current line, so the next clear is the one
  // that takes the history.
  QTest::keyClick(first->sheet(), Qt::Key_Backspace);
  EXPECT_TRUE(window.state.clearsAll());
  QTest::keyClick(first->sheet(), Qt::Key_Delete);
  EXPECT_TRUE(window.state.historyLines().isEmpty());
  // Both keypads show the same current line.
  QTest::keyClicks(second->sheet(), QStringLiteral("7+"));
  // Searches all labels of each panel, so the test does not depend on which of them holds the
  // current line.
  for (auto* panel : {first, second}) {
    auto labels = panel->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == QStringLiteral("7+"); }));
  }
}

TEST(CalculatorSheetView, APointerOnlyKeypadNeverTakesTheFocus) {
  Window window(QSize(1400, 800));
  // A label that accepts focus is enough to play the input field the user is typing in.
  auto* field = new QLabel;
  field->setFocusPolicy(Qt::StrongFocus);
  auto* panel = new DesktopCalculatorPanel(window.state, CalculatorSheet::Input::PointerOnly);
  window.content->setLayout(new QHBoxLayout);
  window.content->layout()->addWidget(panel);
  window.content->layout()->addWidget(field);
  window.show();
  QApplication::setActiveWindow(&window.root);
  field->setFocus();
  QApplication::processEvents();
  auto keys = panel->findChildren<QAbstractButton*>();
  auto seven = std::find_if(keys.begin(), keys.end(), [](QAbstractButton* b) { return b->text() == QStringLiteral("7"); });
  ASSERT_NE(seven, keys.end());
  QTest::mouseClick(*seven, Qt::LeftButton);
  EXPECT_EQ(window.state.expression(), QStringLiteral("7"));
  EXPECT_TRUE(field->hasFocus());
  EXPECT_FALSE(panel->sheet()->holdsKeyboardFocus());
  // Even a key sent directly to the sheet is ignored in this mode, so the expression stays at "7".
  QTest::keyClick(panel->sheet(), Qt::Key_8);
  EXPECT_EQ(window.state.expression(), QStringLiteral("7"));
}

TEST(CalculatorSheetView, ClearKeyReadsAcOnlyWithNothingToClear) {
  Window window(QSize(800, 600));
  auto* panel = new DesktopCalculatorPanel(window.state);
  window.content->setLayout(new QHBoxLayout);
  window.content->layout()->addWidget(panel);
  window.show();
  // Finds the key by its text on every call, because that text is what changes. It gives null when
  // no key reads C or AC.
  auto clearKey = [&] {
    for (auto* key : panel->findChildren<QAbstractButton*>())
      if (key->text() == QStringLiteral("C") || key->text() == QStringLiteral("AC")) return key;
    return static_cast<QAbstractButton*>(nullptr);
  };
  EXPECT_EQ(clearKey()->text(), QStringLiteral("AC"));
  window.state.add(u'5');
  window.state.calculate();
  EXPECT_EQ(clearKey()->text(), QStringLiteral("C"));
  // The label tells what the next press does: C clears the current line and turns into AC, and
  // only the press on AC empties the history.
  QTest::mouseClick(clearKey(), Qt::LeftButton);  // C keeps the lines
  EXPECT_EQ(window.state.historyLines().size(), 1);
  EXPECT_EQ(clearKey()->text(), QStringLiteral("AC"));
  QTest::mouseClick(clearKey(), Qt::LeftButton);
  EXPECT_TRUE(window.state.historyLines().isEmpty());
}

}  // namespace

TEST(CalculatorSheetView, ScreenReadersReadTheRunningHistoryLines) {
  Window window(QSize(1400, 800));
  auto* panel = new DesktopCalculatorPanel(window.state, CalculatorSheet::Input::KeyboardAndPointer);
  window.content->setLayout(new QHBoxLayout);
  window.content->layout()->addWidget(panel);
  window.show();
  // Found by its object name, which therefore has to stay as it is in the panel.
  QLabel* history = panel->findChild<QLabel*>(QStringLiteral("calculatorHistory"));
  ASSERT_NE(history, nullptr);
  for (const QChar ch : QStringLiteral("12+3")) window.state.add(ch);
  window.state.calculate();
  // These characters go straight to the state and not through a keypad, so the multiplication sign
  // is passed as × itself.
  for (const QChar ch : QStringLiteral("2*4")) window.state.add(ch == u'*' ? QChar(0x00D7) : ch);
  window.state.calculate();
  const QStringList lines = window.state.historyLines();
  ASSERT_EQ(lines.size(), 2);
  const QString name = QAccessible::queryAccessibleInterface(history)->text(QAccessible::Name);
  for (const QString& line : lines) EXPECT_TRUE(name.contains(line)) << name.toStdString();
  window.state.clear();
  // With no lines left, the name falls back to the plain title, so a screen reader still has
  // something to say.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(history)->text(QAccessible::Name), "Calculation history");
}

// The same limits hold for all three heights, so extra height must not spread the rows apart.
TEST(CalculatorSheetView, KeyRowsStayTogetherOnATallWindow) {
  for (const int height : {720, 1080, 1600}) {
    Window window(QSize(1400, height));
    auto* panel = new DesktopCalculatorPanel(window.state, CalculatorSheet::Input::KeyboardAndPointer);
    window.content->setLayout(new QHBoxLayout);
    window.content->layout()->setContentsMargins(0, 0, 0, 0);
    window.content->layout()->addWidget(panel);
    window.content->layout()->addWidget(new QWidget);
    window.show();
    QApplication::processEvents();
    auto keyCentre = [panel](const QString& text) {
      for (QAbstractButton* key : panel->findChildren<QAbstractButton*>())
        if (key->text() == text) return key->mapTo(panel, key->rect().center());
      // Reports a missing key but does not stop the test; the point (0, 0) returned then is no
      // real position.
      ADD_FAILURE() << text.toStdString();
      return QPoint();
    };
    // 7 and 4 are in neighbouring rows, so the distance between their centres is one key plus one
    // gap.
    const int pitch = keyCentre("4").y() - keyCentre("7").y();
    EXPECT_GE(pitch, 60) << height;
    EXPECT_LE(pitch, 92) << height;
    // Docked, the keys stay right under the display.
    EXPECT_LT(keyCentre("AC").y(), 60 + 140 + 70) << height;
  }
}
