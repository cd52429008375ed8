#pragma once

#include <QWidget>

#include "core/app/language.h"
#include "core/calculators/calculation_session.h"
#include "ui/shell/shell.h"

class QVBoxLayout;
class QScrollArea;

namespace zemlora {

class AppBar;
class CalculateReportBar;
class CalculatorHost;
class SectionCard;
class UnitResultWidget;

// What the area calculators share: the app bar with the history button, the keypad docked beside
// the body on wide windows or floating over it, and a scrolling column of cards at most 1100 px
// wide, centred.
class CalculatorFrame : public QWidget {
  Q_OBJECT
public:
  explicit CalculatorFrame(Shell shell, QWidget* parent = nullptr);

  AppBar* appBar() const { return _appBar; }
  CalculatorHost* calculatorHost() const { return _host; }
  // Wider than 1100 px: the keypad docks and the cards take their wide arrangement.
  bool isWide() const { return _wide; }

  CalculateReportBar* actionBar() const { return _bar; }
  SectionCard* resultsCard() const { return _resultsCard; }
  SectionCard* unitsCard() const { return _unitsCard; }
  UnitResultWidget* unitResults() const { return _unitResults; }
  // The on-screen result rows and the total line of the last calculation.
  QStringList resultTexts() const;
  // Computes, and keeps each calculation in the history.
  CalculationSession& session() { return _session; }
  const CalculationSession& session() const { return _session; }

signals:
  void wideChanged(bool wide);

protected:
  void addCard(QWidget* card);
  // Where the keyboard starts when the screen opens (or comes back on top).
  void setFirstField(QWidget* field) { setFocusProxy(field); }
  void setTitle(const QString& title);
  Language language() const;
  void showCapMessage(const QString& text);
  // The calculate/report row, the square-feet results card and the local-units card, in order.
  void addResultSection();
  void retranslateResultSection();
  // Replaces the results card's rows: one row per text with `rowIcon`, then the total in its box.
  void setResultRows(const QStringList& rows, const QString& rowIcon, const QString& totalLine);
  Shell _shell;
  CalculationSession _session;

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void updateWide();

  AppBar* _appBar;
  CalculatorHost* _host;
  QVBoxLayout* _column;
  bool _wide = false;
  CalculateReportBar* _bar = nullptr;
  SectionCard* _resultsCard = nullptr;
  QWidget* _resultRows = nullptr;
  SectionCard* _unitsCard = nullptr;
  UnitResultWidget* _unitResults = nullptr;
};

}  // namespace zemlora
