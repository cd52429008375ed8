/*
 * Assembles the conversion page: an app bar on top and, below it, a calculator host wrapping the
 * mode buttons and a scrolling slot for the current converter. A click on a mode button goes
 * through setAreaMode to showConverter, which replaces the converter, moves the focus proxy,
 * restyles the buttons and reapplies the width limits. Language changes touch the title and button
 * labels here and leave the converter in place. The widgets must exist before the constructor's
 * closing calls, which fill in texts and create the first converter.
 */
#include "ui/conversion/unit_conversion_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "ui/conversion/area_converter.h"
#include "core/conversion/conversion_layout.h"
#include "ui/conversion/length_converter.h"
#include "ui/kit/window_resize_watcher.h"
#include "ui/kit/app_bar.h"
#include "ui/keypad/calculator_host.h"
#include "ui/shell/navigator.h"
#include "ui/kit/theme.h"

namespace zemlora {

UnitConversionScreen::UnitConversionScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  _bar = new AppBar(QString(), true, this);
  _bar->addLogo(_shell.context.logoFile());
  connect(_bar, &AppBar::backRequested, this, [this] { _shell.navigator.pop(); });
  column->addWidget(_bar);

  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("conversionContent"));
  auto* contentColumn = new QVBoxLayout(content);
  contentColumn->setContentsMargins(0, 12, 0, 0);
  contentColumn->setSpacing(4);

  _modeRow = new QWidget(content);
  _modeRow->setObjectName(QStringLiteral("modeRow"));
  // Lets a style sheet background be painted on this otherwise bare container.
  _modeRow->setAttribute(Qt::WA_StyledBackground, true);
  auto* modes = new QHBoxLayout(_modeRow);
  modes->setContentsMargins(4, 4, 4, 4);
  modes->setSpacing(4);
  _areaButton = new QPushButton(_modeRow);
  _lengthButton = new QPushButton(_modeRow);
  // Equal stretch factors share the row's spare width evenly between the two buttons.
  for (QPushButton* button : {_areaButton, _lengthButton}) {
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(40);
    modes->addWidget(button, 1);
  }
  connect(_areaButton, &QPushButton::clicked, this, [this] { setAreaMode(true); });
  connect(_lengthButton, &QPushButton::clicked, this, [this] { setAreaMode(false); });
  auto* modeHolder = new QHBoxLayout();
  modeHolder->setContentsMargins(16, 0, 16, 0);
  modeHolder->addWidget(_modeRow);
  contentColumn->addLayout(modeHolder);

  _scroll = new QScrollArea(content);
  _scroll->setWidgetResizable(true);
  _scroll->setFrameShape(QFrame::NoFrame);
  auto* page = new QWidget();
  // The slot is the row's sole item, so when its maximum width is below the available width the
  // row centres it.
  auto* pageRow = new QHBoxLayout(page);
  pageRow->setContentsMargins(0, 0, 0, 0);
  _converterSlot = new QWidget(page);
  auto* slotLayout = new QVBoxLayout(_converterSlot);
  slotLayout->setContentsMargins(0, 0, 0, 0);
  pageRow->addWidget(_converterSlot);
  _scroll->setWidget(page);
  contentColumn->addWidget(_scroll, 1);

  // The content widget is created without a parent and handed to the host; the host, not the
  // content, then takes the space below the app bar.
  _host = new CalculatorHost(content, _shell.context.calculatorState(), _shell.context.calculatorVisibility(),
                             _shell.overlays, CalculatorHost::Options{}, this);
  column->addWidget(_host, 1);

  connect(&_shell.context.language(), &AppLanguage::changed, this, &UnitConversionScreen::applyLanguage);
  // The limits depend on the window's width, which can change without a change of mode, so the
  // callback recomputes them separately.
  new WindowResizeWatcher(this, [this] { layoutForWidth(); });
  applyLanguage();
  // Called directly because setAreaMode(true) would return early: the mode is already area, yet no
  // converter exists.
  showConverter();
}

// Clicking the button of the current mode does nothing, so the values typed in its converter are
// kept.
void UnitConversionScreen::setAreaMode(bool area) {
  if (area == _isAreaMode) return;
  _isAreaMode = area;
  showConverter();
}

// On the first call the pointer is null and the delete has no effect. Later the old page is
// destroyed before its successor is created, so pointers obtained earlier from converter() dangle
// after a mode change.
void UnitConversionScreen::showConverter() {
  // The leaving converter goes with what was typed in it; the entering one starts afresh.
  delete _converter;
  GlobalAreaUnitProvider& provider = _shell.context.unitProvider();
  _converter = _isAreaMode ? static_cast<ConverterView*>(new AreaConverter(provider, _converterSlot))
                           : new LengthConverter(provider, _converterSlot);
  // A child created under a visible parent starts hidden; adding it to the layout gets it shown.
  // The focus proxy is then set anew, since the previous value field was destroyed with its
  // converter.
  _converterSlot->layout()->addWidget(_converter);
  // The navigator focuses the screen it shows: typing starts in the value field.
  setFocusProxy(_converter->valueField());
  applyModeLook();
  layoutForWidth();
}

void UnitConversionScreen::applyLanguage() {
  const Language language = _shell.context.language().language();
  _bar->setTitle(AppText::unitTitle(language));
  _areaButton->setText(ConversionLayout::areaModeLabel(language));
  _areaButton->setAccessibleName(_areaButton->text());
  _lengthButton->setText(ConversionLayout::lengthModeLabel(language));
  _lengthButton->setAccessibleName(_lengthButton->text());
}

// Qt does not re-evaluate style sheet selectors when a dynamic property changes, so the restyle
// calls must follow the assignments. The accessible description carries the same choice for screen
// readers.
void UnitConversionScreen::applyModeLook() {
  _areaButton->setProperty("chosen", _isAreaMode);
  _lengthButton->setProperty("chosen", !_isAreaMode);
  Theme::restyle(_areaButton);
  Theme::restyle(_lengthButton);
  _areaButton->setAccessibleDescription(_isAreaMode ? tr("Selected") : QString());
  _lengthButton->setAccessibleDescription(_isAreaMode ? QString() : tr("Selected"));
}

void UnitConversionScreen::layoutForWidth() {
  // Measured on the top-level window, not on this widget, which may be narrower than the window
  // that holds it.
  const double width = window()->width();
  const int switchWidth = ConversionLayout::modeSwitchMaxWidth(width);
  const int converterWidth = ConversionLayout::converterMaxWidth(width);
  // A result of zero or less means no limit. Setting Qt's largest size then also lifts a limit
  // left over from an earlier width.
  _modeRow->setMaximumWidth(switchWidth > 0 ? switchWidth : QWIDGETSIZE_MAX);
  _converterSlot->setMaximumWidth(converterWidth > 0 ? converterWidth : QWIDGETSIZE_MAX);
}

}  // namespace zemlora
