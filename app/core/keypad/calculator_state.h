#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

// The pocket calculator behind every keypad: the expression being typed (as shown, with "×", "÷"
// and "√"), the last result (or "Error") and the finished lines, oldest first. One object is
// shared by all keypads of the application, so two open keypads show and extend the same lines.
// It reads its three stored keys when created and writes all three after every change but "√"
// and a failed "=".
class CalculatorState : public QObject {
  Q_OBJECT
public:
  static constexpr const char* kHistoryKey = "calc_history";
  static constexpr const char* kExpressionKey = "calc_expression";
  static constexpr const char* kResultKey = "calc_result";
  static constexpr const char* kErrorText = "Error";

  explicit CalculatorState(platform::PreferenceStore& preferences, QObject* parent = nullptr);

  const QString& expression() const { return _expression; }
  const QString& result() const { return _result; }
  const QStringList& historyLines() const { return _historyLines; }
  // What the current line shows: the expression while one is typed, else the result.
  QString currentLine() const { return _expression.isEmpty() ? _result : _expression; }
  // The clear key reads "C" (clears the line) while there is something to clear, else "AC".
  bool clearsAll() const { return _expression.isEmpty() && _result.isEmpty(); }

  // One character: a digit, ".", or an operator sign "+", "-", "×", "÷". Anything else is ignored.
  void add(QChar ch);
  void calculate();
  void percent();
  void root();
  void backspace();
  void clearCurrent();
  void clear();

  // The texts "=" and "%" write for a value.
  static QString formatResult(double value);
  static QString formatPercent(double value);

signals:
  void changed();

private:
  void load();
  void save();
  void finish(const QString& separator, const QString& text);

  platform::PreferenceStore& _preferences;
  QString _expression;
  QString _result;
  QStringList _historyLines;
  bool _saving = false;
};

}  // namespace zemlora
