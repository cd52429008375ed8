/*
 * Drives the calculator with strings of keys and checks its expression, result, history lines and
 * stored values. press() turns each character into a CalculatorState call, and shown() turns the
 * ASCII of the tables into the signs the state uses. A state reads its start values from the
 * PreferenceStore and writes changes back under calc_expression, calc_result and calc_history, so
 * what the store holds when a state is built decides how it starts.
 */
#include <cmath>
#include <limits>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "core/keypad/calculator_state.h"
#include "platform/preference_store.h"
#include "temp_home.h"

using zemlora::CalculatorState;
using zemlora::platform::PreferenceStore;

namespace {

// Keys as the keypad sends them: digits, "." and "√" as typed, "*" ×, "/" ÷, "=" equals,
// "%" percent, "<" backspace, "c" C, "A" AC.
void press(CalculatorState& state, const QString& keys) {
  // The loop goes by UTF-16 unit, which suits these keys: √ (0x221A) takes a single one.
  for (const QChar key : keys) {
    switch (key.unicode()) {
      case '*': state.add(QChar(0x00D7)); break;
      case '/': state.add(QChar(0x00F7)); break;
      // √ has its own call because it does not take over a shown result as digits and operators
      // do.
      case 0x221A: state.root(); break;
      case '=': state.calculate(); break;
      case '%': state.percent(); break;
      case '<': state.backspace(); break;
      case 'c': state.clearCurrent(); break;
      case 'A': state.clear(); break;
      default: state.add(key);
    }
  }
}

QString shown(const QString& ascii) {
  QString text = ascii;
  return text.replace(u'*', QChar(0x00D7)).replace(u'/', QChar(0x00F7));
}

class CalculatorStateTest : public ::testing::Test {
protected:
  zemlora::test::TempHome home;
  PreferenceStore store{home.file(QStringLiteral("prefs.json"))};
};

// One row: the keys pressed on a fresh state, then what must be there at the end. lastLine is
// compared with the newest history line only.
struct Case {
  const char* keys;
  const char* expression;  // "*" and "/" stand for "×" and "÷"
  const char* result;
  const char* lastLine;    // nullptr: no history line
};

// After "=" the result stands alone and the next digit or operator continues from it: "*" after 5
// gives "5*", and 7 gives "57". A failed "=" leaves the expression in place, so "5+=3=" goes on to
// 5+3. Percent works on one plain operation: 200+10% adds 200 × 10 / 100 = 20, and 200/10% divides
// by 0.1. With two operators, a root or no second number it changes nothing.
TEST_F(CalculatorStateTest, KeySequencesGiveExpressionResultAndHistory) {
  const Case cases[] = {
      {"=", "", "Error", nullptr},
      {"5+=", "5+", "Error", nullptr},
      {"5+=3=", "", "8", "5+3 = 8"},
      {"2+3=*", "5*", "", "2+3 = 5"},
      {"2+3=7", "57", "", "2+3 = 5"},
      {"*", "", "", nullptr},
      {"-", "-", "", nullptr},
      {"-5*3=", "", "-15", "-5*3 = -15"},
      {"5+*", "5*", "", nullptr},
      {"1/3=", "", "0.33333333", "1/3 = 0.33333333"},
      {"2/3=", "", "0.66666667", "2/3 = 0.66666667"},
      {"2.5*2=", "", "5", "2.5*2 = 5"},
      {".1+.2=", "", "0.3", ".1+.2 = 0.3"},
      {"1/0=", "", "Infinity", "1/0 = Infinity"},
      {"0/0=", "", "NaN", "0/0 = NaN"},
      {"√9+√16=", "", "7", "√9+√16 = 7"},
      {"√2.25=", "", "1.5", "√2.25 = 1.5"},
      {"√.5=", "√.5", "Error", nullptr},
      {"5+√=", "5+√", "Error", nullptr},
      {"2√9=", "", "6", "2√9 = 6"},
      {"1.2.3=", "1.2.3", "Error", nullptr},
      {"5.=", "", "5", "5. = 5"},
      {"2+3*4=", "", "14", "2+3*4 = 14"},
      {"8-2-1=", "", "5", "8-2-1 = 5"},
      {"8/2/2=", "", "2", "8/2/2 = 2"},
      {"1.000000001=", "", "1", "1.000000001 = 1"},
      // Something typed after an error continues from the error text and fails again.
      {"=5", "Error5", "", nullptr},
      {"=5=", "Error5", "Error", nullptr},
      // Percent.
      {"200+10%", "", "220", "200+10% = 220"},
      {"200-10%", "", "180", "200-10% = 180"},
      {"200*10%", "", "20", "200*10% = 20"},
      {"0*5%", "", "0", "0*5% = 0"},
      {"200/10%", "", "2000", "200/10% = 2000"},
      {"10+2.5%", "", "10.25", "10+2.5% = 10.25"},
      {"1/300%", "", "0.3333333333333333", "1/300% = 0.3333333333333333"},
      {"5/0%", "", "Infinity", "5/0% = Infinity"},
      {"12+3*4%", "12+3*4", "", nullptr},
      {"50%", "50", "", nullptr},
      {"-5%", "-5", "", nullptr},
      {"5+%", "5+", "", nullptr},
      {"5+√9%", "5+√9", "", nullptr},
      // Editing keys.
      {"12<", "1", "", nullptr},
      {"2+3=<", "", "", "2+3 = 5"},
      {"2+3=c", "", "", "2+3 = 5"},
      {"2+3=A", "", "", nullptr},
      {"2+√<", "2+", "", nullptr},
      // √ neither takes over the shown result nor checks what comes before.
      {"2+2=√9=", "", "3", "√9 = 3"},
  };
  for (const Case& c : cases) {
    // Must come before the state is built, because a state loads what is stored; lines from the
    // previous row would fail the rows that expect none.
    store.clear();
    CalculatorState state(store);
    press(state, QString::fromUtf8(c.keys));
    SCOPED_TRACE(c.keys);
    EXPECT_EQ(state.expression(), shown(QString::fromUtf8(c.expression)));
    EXPECT_EQ(state.result(), QString::fromUtf8(c.result));
    if (c.lastLine) {
      // ASSERT because back() on an empty list is undefined.
      ASSERT_FALSE(state.historyLines().isEmpty());
      EXPECT_EQ(state.historyLines().back(), shown(QString::fromUtf8(c.lastLine)));
    } else {
      EXPECT_TRUE(state.historyLines().isEmpty());
    }
  }
}

TEST_F(CalculatorStateTest, ResultTexts) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // "equals" rounds to 8 decimals and drops trailing zeros, so 1/3 ends after eight 3s and
  // -0.000000001 becomes 0 with no minus sign. "percent" keeps the shortest digits that give the
  // same double, so 0.1 + 0.2 shows its last-place error. At 1e21 both use an exponent; for small
  // numbers only "percent" does.
  const struct {
    double value;
    const char* equals;
    const char* percent;
  } cases[] = {
      {12, "12", "12"},
      {-0.0, "0", "0"},
      {0.1 + 0.2, "0.3", "0.30000000000000004"},
      {1.0 / 3, "0.33333333", "0.3333333333333333"},
      {2.000000001, "2", "2.000000001"},
      {-0.000000001, "0", "-1e-9"},
      {0.0000001, "0.0000001", "1e-7"},
      {1e20, "100000000000000000000", "100000000000000000000"},
      {1e21, "1e+21", "1e+21"},
      {-1e300, "-1e+300", "-1e+300"},
      {nan, "NaN", "NaN"},
      {inf, "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.equals);
    EXPECT_EQ(CalculatorState::formatResult(c.value), QString::fromUtf8(c.equals));
    EXPECT_EQ(CalculatorState::formatPercent(c.value), QString::fromUtf8(c.percent));
  }
}

TEST_F(CalculatorStateTest, ClearKeyShowsAcOnlyWhenLineIsEmpty) {
  CalculatorState state(store);
  // The key clears all only when neither expression nor result has text; history lines do not
  // count.
  EXPECT_TRUE(state.clearsAll());
  press(state, QStringLiteral("5"));
  EXPECT_FALSE(state.clearsAll());
  press(state, QStringLiteral("="));
  EXPECT_FALSE(state.clearsAll());  // the result still shows
  press(state, QStringLiteral("<"));
  EXPECT_TRUE(state.clearsAll());
  EXPECT_EQ(state.historyLines().size(), 1);  // AC would be needed to drop it
}

TEST_F(CalculatorStateTest, EveryChangeButRootAndFailedEqualsIsStored) {
  CalculatorState state(store);
  press(state, QStringLiteral("2+3="));
  EXPECT_EQ(store.getStringList(QStringLiteral("calc_history")), QStringList{QStringLiteral("2+3 = 5")});
  EXPECT_EQ(store.getString(QStringLiteral("calc_expression")), QString());
  EXPECT_EQ(store.getString(QStringLiteral("calc_result")), QStringLiteral("5"));

  // The result 5 moves into the expression, so calc_result has to be emptied along with it.
  press(state, QStringLiteral("*4"));
  EXPECT_EQ(store.getString(QStringLiteral("calc_expression")), shown(QStringLiteral("5*4")));
  EXPECT_EQ(store.getString(QStringLiteral("calc_result")), QString());

  // The √ changes the line without storing it: the state holds 5*4+√ while the store still ends at
  // the +.
  press(state, QStringLiteral("+\u221A"));
  EXPECT_EQ(store.getString(QStringLiteral("calc_expression")), shown(QStringLiteral("5*4+")));
  // The √ with no number after it makes this fail; "Error" is shown but not stored.
  press(state, QStringLiteral("="));
  EXPECT_EQ(state.result(), QStringLiteral("Error"));
  EXPECT_EQ(store.getString(QStringLiteral("calc_result")), QString());

  press(state, QStringLiteral("<<c"));
  EXPECT_EQ(store.getString(QStringLiteral("calc_expression")), QString());
  EXPECT_EQ(store.getStringList(QStringLiteral("calc_history"))->size(), 1);
  // C left the history line in place; AC drops it and stores an empty list.
  press(state, QStringLiteral("A"));
  EXPECT_EQ(store.getStringList(QStringLiteral("calc_history")), QStringList());
}

TEST_F(CalculatorStateTest, StoredStateComesBackInANewState) {
  {
    // The inner scope ends the first state, so the second starts from the file alone.
    CalculatorState state(store);
    press(state, QStringLiteral("2+3=4*"));
  }
  ASSERT_TRUE(zemlora::test::runTask(store.flush()));
  PreferenceStore reopened(store.filePath());  // as after a restart
  CalculatorState state(reopened);
  // The result 5 was taken over, the 4 made it 54 and the operator followed.
  EXPECT_EQ(state.expression(), shown(QStringLiteral("54*")));
  EXPECT_EQ(state.result(), QString());
  EXPECT_EQ(state.historyLines(), QStringList{QStringLiteral("2+3 = 5")});
}

TEST_F(CalculatorStateTest, StoredValuesOfTheWrongTypeReadAsEmpty) {
  // An integer and a boolean sit where a list and a text belong; the state starts empty instead of
  // failing and can still calculate.
  store.setInt(QStringLiteral("calc_history"), 4);
  store.setBool(QStringLiteral("calc_expression"), true);
  CalculatorState state(store);
  EXPECT_TRUE(state.historyLines().isEmpty());
  EXPECT_TRUE(state.expression().isEmpty());
  press(state, QStringLiteral("1+1="));
  EXPECT_EQ(state.historyLines(), QStringList{QStringLiteral("1+1 = 2")});
}

// Two keypads open at once work on the one shared state, so neither writes over the other's lines.
TEST_F(CalculatorStateTest, TwoKeypadsOnTheSharedStateKeepEachOthersLines) {
  CalculatorState shared(store);
  QSignalSpy spy(&shared, &CalculatorState::changed);
  press(shared, QStringLiteral("1+1="));  // from the first keypad
  // The c matters: without it the 2 would join the shown result and give 22*3.
  press(shared, QStringLiteral("c2*3="));  // from the second
  // One signal for each key: 4 from the first string and 5 from the second.
  EXPECT_EQ(spy.count(), 9);
  const QStringList expected{QStringLiteral("1+1 = 2"), shown(QStringLiteral("2*3 = 6"))};
  EXPECT_EQ(shared.historyLines(), expected);
  EXPECT_EQ(store.getStringList(QStringLiteral("calc_history")), expected);
}

TEST_F(CalculatorStateTest, ClearingTheWholeStoreEmptiesTheCalculator) {
  CalculatorState state(store);
  // Leaves 23 on the line and one line of history, so both have something to lose.
  press(state, QStringLiteral("1+1=3"));
  QSignalSpy spy(&state, &CalculatorState::changed);
  store.clear();  // signing out
  EXPECT_EQ(spy.count(), 1);
  EXPECT_TRUE(state.historyLines().isEmpty());
  EXPECT_TRUE(state.currentLine().isEmpty());
  // A key press writes the history as well; had the state kept its old lines, this would bring
  // them back into the cleared store.
  press(state, QStringLiteral("4"));
  EXPECT_EQ(store.getStringList(QStringLiteral("calc_history")), QStringList());
}

}  // namespace
