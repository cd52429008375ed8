#include "core/keypad/calculator_state.h"

#include <cmath>

#include <QRegularExpression>

#include "platform/preference_store.h"
#include "core/keypad/expression_evaluator.h"
#include "core/numbers/number_text.h"

namespace zemlora {

namespace {

const QChar kTimes(0x00D7);
const QChar kDivide(0x00F7);
const QChar kRoot(0x221A);

bool isOperator(QChar c) { return c == u'+' || c == u'-' || c == kTimes || c == kDivide; }

// Whole values are written without a point. Beyond 1e21 the digits of a double stop meaning
// anything, so those keep the exponent form.
QString wholeText(double value) {
  return std::fabs(value) < 1e21 ? NumberText::fixed(value, 0) : NumberText::shortest(value);
}

bool isWhole(double value) { return std::isfinite(value) && std::fmod(value, 1.0) == 0; }

}  // namespace

CalculatorState::CalculatorState(platform::PreferenceStore& preferences, QObject* parent)
    : QObject(parent), _preferences(preferences) {
  load();
  // Something else emptying the store (signing out clears it whole) must not be undone by the
  // next key writing back lines still held here.
  connect(&_preferences, &platform::PreferenceStore::changed, this, [this](const QString& key) {
    if (_saving) return;
    if (key.isEmpty() || key == QLatin1String(kHistoryKey) || key == QLatin1String(kExpressionKey) ||
        key == QLatin1String(kResultKey)) {
      load();
      emit changed();
    }
  });
}

void CalculatorState::load() {
  _historyLines = _preferences.getStringList(QString::fromLatin1(kHistoryKey)).value_or(QStringList());
  _expression = _preferences.getString(QString::fromLatin1(kExpressionKey)).value_or(QString());
  _result = _preferences.getString(QString::fromLatin1(kResultKey)).value_or(QString());
}

void CalculatorState::save() {
  // A failed write keeps the state for this run; the keypad has no place to report it.
  _saving = true;
  _preferences.setStringList(QString::fromLatin1(kHistoryKey), _historyLines);
  _preferences.setString(QString::fromLatin1(kExpressionKey), _expression);
  _preferences.setString(QString::fromLatin1(kResultKey), _result);
  _saving = false;
}

void CalculatorState::add(QChar ch) {
  const bool sign = isOperator(ch);
  if (!sign && ch != u'.' && !(ch >= u'0' && ch <= u'9')) return;
  // Every key continues from the last result, a digit as well as an operator.
  if (!_result.isEmpty() && _expression.isEmpty()) {
    _expression = _result;
    _result.clear();
  }
  if (sign) {
    if (_expression.isEmpty()) {
      if (ch != u'-') return;  // only a minus can start an expression
    } else if (isOperator(_expression.back())) {
      _expression.chop(1);  // a new sign replaces the one before it
    }
  }
  _expression.append(ch);
  save();
  emit changed();
}

void CalculatorState::root() {
  _expression.append(kRoot);
  emit changed();
}

void CalculatorState::backspace() {
  if (!_expression.isEmpty()) _expression.chop(1);
  else _result.clear();
  save();
  emit changed();
}

void CalculatorState::clearCurrent() {
  _expression.clear();
  _result.clear();
  save();
  emit changed();
}

void CalculatorState::clear() {
  _expression.clear();
  _result.clear();
  _historyLines.clear();
  save();
  emit changed();
}

void CalculatorState::calculate() {
  static const QRegularExpression rootOfNumber(QStringLiteral("\u221A(\\d+(\\.\\d+)?)"));
  QString text = _expression;
  text.replace(kTimes, u'*').replace(kDivide, u'/');
  text.replace(rootOfNumber, QStringLiteral("sqrt(\\1)"));
  const auto value = ExpressionEvaluator::evaluate(text);
  if (!value) {
    // The expression stays for correction; nothing is stored.
    _result = QString::fromLatin1(kErrorText);
    emit changed();
    return;
  }
  finish(QStringLiteral(" = "), formatResult(*value));
}

void CalculatorState::percent() {
  qsizetype at = -1;
  for (qsizetype i = _expression.size() - 1; i >= 0; --i)
    if (isOperator(_expression.at(i))) {
      at = i;
      break;
    }
  if (at < 0) return;
  double b = 0;
  double c = 0;
  if (!NumberText::tryParse(_expression.left(at), &b) || !NumberText::tryParse(_expression.mid(at + 1), &c)) return;
  const QChar op = _expression.at(at);
  const double share = b * c / 100;
  double value = 0;
  if (op == u'+') value = b + share;
  else if (op == u'-') value = b - share;
  else if (op == kTimes) value = share;  // 200 × 10 % is 10 % of 200; 0 × 5 % is 0
  else value = b / (c / 100);            // 200 ÷ 10 % divides by 0.1
  finish(QStringLiteral("% = "), formatPercent(value));
}

void CalculatorState::finish(const QString& separator, const QString& text) {
  _result = text;
  _historyLines.append(_expression + separator + text);
  _expression.clear();
  save();
  emit changed();
}

QString CalculatorState::formatResult(double value) {
  if (isWhole(value)) return wholeText(value);
  QString text = NumberText::fixed(value, 8);
  if (!text.contains(u'.')) return text;  // "NaN", "Infinity"
  while (text.endsWith(u'0')) text.chop(1);
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

QString CalculatorState::formatPercent(double value) {
  return isWhole(value) ? wholeText(value) : NumberText::shortest(value);
}

}  // namespace zemlora
