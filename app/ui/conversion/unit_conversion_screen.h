#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QPushButton;
class QScrollArea;

namespace zemlora {

class AppBar;
class CalculatorHost;
class ConverterView;

// The unit conversion screen: two mode buttons choose between the area converter and the length
// converter, one at a time; each change of mode starts the entering converter afresh. The keypad
// is docked at the left of wide windows and floats over the content otherwise. The mode is not
// stored: every opening starts in area mode.
class UnitConversionScreen : public QWidget {
  Q_OBJECT
public:
  explicit UnitConversionScreen(Shell shell, QWidget* parent = nullptr);

  bool isAreaMode() const { return _isAreaMode; }
  void setAreaMode(bool area);
  ConverterView* converter() const { return _converter; }
  QPushButton* areaButton() const { return _areaButton; }
  QPushButton* lengthButton() const { return _lengthButton; }
  CalculatorHost* calculatorHost() const { return _host; }

private:
  void applyLanguage();
  void applyModeLook();
  void showConverter();
  void layoutForWidth();

  Shell _shell;
  bool _isAreaMode = true;
  AppBar* _bar;
  QWidget* _modeRow;
  QPushButton* _areaButton;
  QPushButton* _lengthButton;
  QScrollArea* _scroll;
  QWidget* _converterSlot;
  ConverterView* _converter = nullptr;
  CalculatorHost* _host;
};

}  // namespace zemlora
