#pragma once

#include <QWidget>

#include "ui/keypad/calculator_sheet.h"

namespace zemlora {

// The keypad docked at the left of a wide window: 300 px wide, as tall as its place, always shown
// (the floating button's visibility flag does not apply to it).
class DesktopCalculatorPanel : public QWidget {
  Q_OBJECT
public:
  explicit DesktopCalculatorPanel(CalculatorState& state,
                                  CalculatorSheet::Input input = CalculatorSheet::Input::KeyboardAndPointer,
                                  QWidget* parent = nullptr);

  CalculatorSheet* sheet() const { return _sheet; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  CalculatorSheet* _sheet;
};

}  // namespace zemlora
