/*
 * Hosts the docked keypad in a column of fixed width and paints a one-pixel dividing line down its
 * right edge. The layout's right margin and the painted strip must keep the same width, or the
 * keypad would cover the line.
 */
#include "ui/keypad/desktop_calculator_panel.h"

#include <QPainter>
#include <QVBoxLayout>

#include "core/keypad/calculator_placement.h"
#include "ui/kit/theme.h"

namespace zemlora {

DesktopCalculatorPanel::DesktopCalculatorPanel(CalculatorState& state, CalculatorSheet::Input input, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("desktopCalculatorPanel"));
  setFixedWidth(static_cast<int>(CalculatorPlacement::kPanelWidth));
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 1, 0);  // room for the dividing line
  _sheet = new CalculatorSheet(state, CalculatorSheet::Housing::Docked, input, this);
  layout->addWidget(_sheet);
}

void DesktopCalculatorPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(width() - 1, 0, 1, height()), Theme::color(Theme::Role::Divider));
}

}  // namespace zemlora
