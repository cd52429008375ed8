#pragma once

#include <QWidget>

#include "ui/keypad/calculator_sheet.h"

namespace zemlora {

class CalculatorVisibility;
class DesktopCalculatorPanel;
class FloatingCalculator;
class OverlayHost;

// Wraps a screen's content and offers the calculator beside it: on a window wider than 1100 px
// the keypad is docked at the left, otherwise the floating button lies over the content. The
// choice follows every resize of the window.
class CalculatorHost : public QWidget {
  Q_OBJECT
public:
  enum class Placement {
    DockOrFloat,   // docked when wide, floating otherwise (the measuring screens)
    DockWhenWide,  // docked when wide, no calculator otherwise
    AlwaysFloat,   // the floating button whatever the width
  };

  struct Options {
    Placement placement = Placement::DockOrFloat;
    // PointerOnly for screens whose own keys and fields must keep the keyboard focus.
    CalculatorSheet::Input panelInput = CalculatorSheet::Input::KeyboardAndPointer;
  };

  // Takes ownership of `content`.
  CalculatorHost(QWidget* content, CalculatorState& state, CalculatorVisibility& visibility, OverlayHost& overlays,
                 Options options, QWidget* parent = nullptr);

  QWidget* content() const { return _content; }
  bool isDocked() const;
  // Created the first time they are needed; null before.
  DesktopCalculatorPanel* panel() const { return _panel; }
  FloatingCalculator* floatingButton() const { return _floating; }

private:
  void updatePlacement();

  CalculatorState& _state;
  CalculatorVisibility& _visibility;
  OverlayHost& _overlays;
  Options _options;
  QWidget* _content;
  QWidget* _stack;
  DesktopCalculatorPanel* _panel = nullptr;
  FloatingCalculator* _floating = nullptr;
};

}  // namespace zemlora
