/*
 * Puts a screen's content in a row and decides, from window width and the chosen placement,
 * whether a docked panel stands beside it or a floating button lies over it. updatePlacement()
 * chooses at construction and on window resizes; it builds either calculator at first need and
 * afterwards just shows or withdraws it.
 */
#include "ui/keypad/calculator_host.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "core/keypad/calculator_placement.h"
#include "ui/keypad/desktop_calculator_panel.h"
#include "ui/keypad/floating_calculator.h"
#include "ui/kit/window_resize_watcher.h"

namespace zemlora {

CalculatorHost::CalculatorHost(QWidget* content, CalculatorState& state, CalculatorVisibility& visibility,
                               OverlayHost& overlays, Options options, QWidget* parent)
    : QWidget(parent), _state(state), _visibility(visibility), _overlays(overlays), _options(options), _content(content) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The content sits in a stack of its own so the floating button can lie over it.
  _stack = new QWidget(this);
  auto* stackLayout = new QVBoxLayout(_stack);
  stackLayout->setContentsMargins(0, 0, 0, 0);
  stackLayout->addWidget(_content);
  row->addWidget(_stack, 1);
  // Comes after the row layout and _stack, which the calculators it creates are placed in.
  updatePlacement();
  new WindowResizeWatcher(this, [this] { updatePlacement(); });
}

// isHidden() tells whether the panel itself was hidden, so the answer holds even before the window
// is shown.
bool CalculatorHost::isDocked() const { return _panel && !_panel->isHidden(); }

void CalculatorHost::updatePlacement() {
  const bool wide = CalculatorPlacement::isWide(window()->width());
  // At 1400 px DockOrFloat docks; at 900 px it floats and DockWhenWide gives neither. AlwaysFloat
  // floats at both.
  const bool dock = wide && _options.placement != Placement::AlwaysFloat;
  const bool floating = !dock && _options.placement != Placement::DockWhenWide;
  if (dock && !_panel) {
    _panel = new DesktopCalculatorPanel(_state, _options.panelInput, this);
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, _panel);
  }
  if (_panel) _panel->setVisible(dock);
  if (floating && !_floating) _floating = new FloatingCalculator(_state, _visibility, _overlays, _stack);
  if (_floating) _floating->setOffered(floating);
}

}  // namespace zemlora
