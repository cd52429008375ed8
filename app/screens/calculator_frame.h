#pragma once

#include <QWidget>

#include "widgets/shell.h"

class QVBoxLayout;
class QScrollArea;

namespace zemlora {

class AppBar;
class CalculatorHost;
class SectionCard;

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

signals:
  void wideChanged(bool wide);

protected:
  void addCard(QWidget* card);
  void setTitle(const QString& title);
  bool isHindi() const;
  void showCapMessage(const QString& text);
  Shell _shell;

  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void updateWide();

  AppBar* _appBar;
  CalculatorHost* _host;
  QVBoxLayout* _column;
  bool _wide = false;
};

}  // namespace zemlora
