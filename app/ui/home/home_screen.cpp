/*
 * Builds the hub as a fixed bar over a row of side bar and scrolling content, and keeps it in step
 * with three outside states: language, calculator visibility and window width. The constructor
 * first creates the widgets, then connects the change signals, then applies each starting state
 * once, so the handlers may assume that their widgets exist. Cards are collected in creation
 * order, and both the labels and the width updates walk that one list. Navigation goes out through
 * the shell's navigator and overlays; the first paint queues the one-time startup work.
 */
#include "ui/home/home_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/app/app_context.h"
#include "core/app/app_language.h"
#include "core/app/app_text.h"
#include "core/device/device_id.h"
#include "core/keypad/calculator_visibility.h"
#include "core/home/home_layout.h"
#include "ui/shell/screen_directory.h"
#include "ui/kit/app_bar.h"
#include "ui/keypad/calculator_host.h"
#include "ui/kit/card_grid.h"
#include "ui/home/location_card.h"
#include "ui/shell/language_tour_overlay.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/home/promo_slider.h"
#include "ui/home/side_menu.h"
#include "ui/kit/theme.h"
#include "ui/kit/watermark_area.h"
#include "ui/home/tool_card.h"
#include "ui/home/wide_card.h"
#include "ui/update/update_dialog.h"

namespace zemlora {

namespace {

QString logoPath(const Shell& shell) {
  return shell.context.logoFile();
}

// The first-frame hooks. Without the device identifier neither the update check nor the tour runs;
// a home screen gone meanwhile stops them.
QCoro::Task<> runStartupHooks(QPointer<HomeScreen> home, Shell shell) {
  // The parameters are taken by value, so the coroutine's frame keeps its own copies after the
  // calling lambda has returned. The identifier's value is not used here, just the fact that it
  // could be had.
  try {
    co_await DeviceId::get(shell.context.preferences());
  } catch (const std::exception&) {
    co_return;
  }
  if (!home) co_return;
  UpdateDialog::checkForUpdate(shell);  // detached: its failures are its own
  if (!home) co_return;
  LanguageTourOverlay::showIfNeeded(shell, home);
}

// Scales the label's default font instead of fixing a size, so a 10 pt font gives a 12.5 pt
// heading. The text stays empty until retranslate() sets it.
QLabel* heading(QWidget* parent) {
  auto* label = new QLabel(parent);
  QFont font = label->font();
  font.setPointSizeF(font.pointSizeF() * 1.25);
  font.setBold(true);
  label->setFont(font);
  label->setObjectName(QStringLiteral("homeHeading"));
  return label;
}

}  // namespace

// The order matters: buildBar() and buildContent() fill member pointers that have no default
// value, and the calls at the end use them. A handler run earlier would work on unset pointers.
HomeScreen::HomeScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("homeScreen"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(buildBar());

  auto* body = new QHBoxLayout;
  body->setSpacing(0);
  // Built at every window size and merely hidden on narrow ones. The callback is empty because a
  // side bar has nothing to close, unlike the drawer.
  _sideBar = new SideMenu(shell, SideMenu::Form::SideBar, {}, this);
  body->addWidget(_sideBar);
  CalculatorHost::Options options;
  options.placement = CalculatorHost::Placement::AlwaysFloat;
  body->addWidget(new CalculatorHost(buildContent(), shell.context.calculatorState(),
                                     shell.context.calculatorVisibility(), shell.overlays, options, this),
                  1);
  column->addLayout(body, 1);

  connect(&shell.context.language(), &AppLanguage::changed, this, &HomeScreen::retranslate);
  CalculatorVisibility& visibility = shell.context.calculatorVisibility();
  // The card mirrors the shared visibility, whoever changed it. With `this` as context the
  // connection ends with the screen.
  connect(&visibility, &CalculatorVisibility::changed, this, [this, &visibility] { _toggle->setActive(visibility.isVisible()); });
  _toggle->setActive(visibility.isVisible());
  retranslate();
  applyWindowWidth();
}

QWidget* HomeScreen::buildBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName(QStringLiteral("homeBar"));
  bar->setAttribute(Qt::WA_StyledBackground, true);
  bar->setFixedHeight(56);
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(8, 0, 8, 0);
  auto iconButton = [bar](const QString& icon) {
    auto* button = new QToolButton(bar);
    button->setIcon(Theme::icon(icon, Qt::white, 24));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setFixedSize(40, 40);
    button->setCursor(Qt::PointingHandCursor);
    return button;
  };
  _menuButton = iconButton(QStringLiteral("menu"));
  _menuButton->setAccessibleName(QStringLiteral("Open menu"));
  connect(_menuButton, &QToolButton::clicked, this, &HomeScreen::openDrawer);
  row->addWidget(_menuButton);
  _logo = new QLabel(bar);
  _logo->setPixmap(Theme::logoBadge(logoPath(_shell), 38));
  row->addWidget(_logo);
  _barTitle = new QLabel(bar);
  QFont titleFont = _barTitle->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.45);
  titleFont.setBold(true);
  _barTitle->setFont(titleFont);
  row->addWidget(_barTitle);
  row->addStretch(1);
  _languageButton = iconButton(QStringLiteral("language"));
  connect(_languageButton, &QToolButton::clicked, this, [this] {
    _shell.context.language().toggleLanguage();
    LanguageTourOverlay::complete(_shell);
  });
  row->addWidget(_languageButton);
  return bar;
}

// The card starts without a label, and its place in _cards decides which one retranslate() gives
// it. `screen` is a plain function pointer called on click, so no tool screen is made in advance.
// The card has no parent yet; the caller hands it to a grid.
ToolCard* HomeScreen::toolCard(const QString& icon, QWidget* (*screen)(Shell)) {
  auto* card = new ToolCard(icon, QString(), ToolCard::Kind::Tool);
  connect(card, &ToolCard::clicked, this, [this, screen] { _shell.navigator.push(screen(_shell)); });
  _cards << card;
  return card;
}

// Returns a widget without a parent, which the constructor passes to the calculator host. The
// calls that create cards must keep their order, as retranslate() labels them by position.
QWidget* HomeScreen::buildContent() {
  auto* area = new WatermarkArea(logoPath(_shell));
  auto* layers = new QVBoxLayout(area);
  layers->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(area);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setObjectName(QStringLiteral("homeScroll"));
  layers->addWidget(_scroll);

  auto* page = new QWidget;
  auto* centre = new QHBoxLayout(page);
  centre->setContentsMargins(16, 16, 16, 24);
  auto* contentColumn = new QWidget(page);
  contentColumn->setMaximumWidth(HomeLayout::kContentMaxWidth);
  centre->addWidget(contentColumn);
  auto* column = new QVBoxLayout(contentColumn);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(14);
  _scroll->setWidget(page);

  auto* slider = new HomePromoSlider(_shell.context.promoSlides(), _shell.context.plugins(), contentColumn);
  connect(slider, &HomePromoSlider::suggestionRequested, this, [this] { _shell.navigator.push(Screens::suggestions(_shell)); });
  column->addWidget(slider);

  auto* location = new LocationCard(_shell.context.unitProvider(), contentColumn);
  connect(location, &LocationCard::changeRequested, this, [this] { Screens::openLocationSelector(_shell); });
  column->addWidget(location);

  _toolsHeading = heading(contentColumn);
  column->addWidget(_toolsHeading);
  _tools = new CardGrid(contentColumn);
  _tools->addCard(toolCard(QStringLiteral("change_history"), &Screens::heronsTriangle));
  _tools->addCard(toolCard(QStringLiteral("crop_free"), &Screens::parallelPlotArea));
  _tools->addCard(toolCard(QStringLiteral("signal_cellular_4_bar"), &Screens::rightAngleTriangle));
  _tools->addCard(toolCard(QStringLiteral("crop_square"), &Screens::squareArea));
  _tools->addCard(toolCard(QStringLiteral("crop_landscape"), &Screens::rectangleArea));
  _tools->addCard(toolCard(QStringLiteral("swap_horiz"), &Screens::areaUnitConversion));
  _tools->addCard(toolCard(QStringLiteral("map"), &Screens::mapMeasure));
  _toggle = new ToolCard(QStringLiteral("calculate"), QStringLiteral("Calculator Toggle"), ToolCard::Kind::Toggle);
  // Asks for the opposite of what the card shows but does not switch the card itself; the card
  // follows when the visibility reports its change.
  connect(_toggle, &ToolCard::clicked, this, [this] {
    _shell.context.calculatorVisibility().setVisible(!_toggle->isActive());
  });
  _cards << _toggle;
  _tools->addCard(_toggle);
  column->addWidget(_tools);

  _partition = new WideCard(QStringLiteral("call_split"), true, contentColumn);
  connect(_partition, &WideCard::clicked, this, [this] { _shell.navigator.push(Screens::angleFinder(_shell)); });
  column->addWidget(_partition);
  _assistant = new WideCard(QStringLiteral("support_agent"), false, contentColumn);
  connect(_assistant, &WideCard::clicked, this, [this] { _shell.navigator.push(Screens::virtualAmin(_shell)); });
  column->addWidget(_assistant);

  _resourcesHeading = heading(contentColumn);
  column->addWidget(_resourcesHeading);
  _resources = new CardGrid(contentColumn);
  auto resourceCard = [this](const QString& icon, QWidget* (*screen)(Shell)) {
    auto* card = new ToolCard(icon, QString(), ToolCard::Kind::Resource);
    connect(card, &ToolCard::clicked, this, [this, screen] { _shell.navigator.push(screen(_shell)); });
    _cards << card;
    _resources->addCard(card);
  };
  // These take positions 8 to 10 in _cards, after the seven tools at 0 to 6 and the toggle at 7.
  resourceCard(QStringLiteral("public"), &Screens::onlinePortals);
  resourceCard(QStringLiteral("history"), &Screens::history);
  resourceCard(QStringLiteral("folder"), &Screens::batwaraProjectList);
  column->addWidget(_resources);

  _suggestions = new WideCard(QStringLiteral("lightbulb"), false, contentColumn);
  _suggestions->setTexts(QStringLiteral("User Suggestions"), QStringLiteral("Give feedback, like & comment"));
  connect(_suggestions, &WideCard::clicked, this, [this] { _shell.navigator.push(Screens::suggestions(_shell)); });
  column->addWidget(_suggestions);
  column->addStretch(1);
  return area;
}

// Reads the language afresh, so it serves both the first fill and later changes. The language
// button names the other language, the one a click leads to.
void HomeScreen::retranslate() {
  const Language language = _shell.context.language().language();
  _barTitle->setText(AppText::appTitle(language));
  _languageButton->setToolTip(AppText::otherLanguageName(language));
  _languageButton->setAccessibleName(_languageButton->toolTip());
  _toolsHeading->setText(AppText::measurementTools(language));
  _resourcesHeading->setText(AppText::recordsAndResources(language));
  // Matches _cards by index: seven tools, the toggle and three resources, eleven in all. A card
  // added, removed or moved in buildContent() needs the same change here; with more cards than
  // labels the loop would read past the array.
  const QString labels[] = {
      AppText::heron(language),
      AppText::parallelPlot(language),
      AppText::rightTriangle(language),
      AppText::square(language),
      AppText::rectangle(language),
      AppText::unitTitle(language),
      AppText::mapMeasure(language),
      QStringLiteral("Calculator Toggle"),
      AppText::onlinePortals(language),
      AppText::history(language),
      QStringLiteral("Batwara Projects"),
  };
  for (int i = 0; i < _cards.size(); ++i) _cards[i]->setLabel(labels[i]);
  _partition->setTexts(AppText::batwaraTitle(language), AppText::batwaraSubtitle(language));
  _assistant->setTexts(AppText::virtualAminTitle(language), AppText::virtualAminSubtitle(language));
}

// The layout follows the whole window, not this widget, which may be narrower. Until the screen is
// placed in a window, window() is the screen itself, so showEvent() has to measure again.
int HomeScreen::windowWidth() const { return window() ? window()->width() : width(); }

bool HomeScreen::isDesktopLayout() const { return HomeLayout::isDesktop(windowWidth()); }

// The side bar and the menu button are alternatives: one of the two is shown at any width. An open
// drawer would double the side bar, so widening the window closes it.
void HomeScreen::applyWindowWidth() {
  const bool desktop = isDesktopLayout();
  _sideBar->setVisible(desktop);
  _menuButton->setVisible(!desktop);
  _logo->setVisible(!desktop);
  _barTitle->setVisible(!desktop);
  if (desktop && _drawer) _drawer->close();
  for (ToolCard* card : _cards) card->setWindowWidth(windowWidth());
}

void HomeScreen::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  applyWindowWidth();
}

void HomeScreen::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  applyWindowWidth();
}

void HomeScreen::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // Paint events keep coming, so the flag lets the hooks start once per screen. It is set before
  // the timer is queued, so a second paint before the timer fires adds nothing.
  if (_hooksStarted) return;
  _hooksStarted = true;
  // After the first frame, not inside it.
  QTimer::singleShot(0, this, [this] { runStartupHooks(this, _shell); });
}

// One drawer at a time. _drawer is a QPointer and turns null when the entry is deleted, after
// which the drawer can be opened again.
void HomeScreen::openDrawer() {
  if (_drawer) return;
  // The callback looks up _drawer when it runs, since the entry is not stored until showDrawer()
  // returns below.
  auto* menu = new SideMenu(_shell, SideMenu::Form::Drawer, [this] {
    if (_drawer) _drawer->close();
  });
  _drawer = _shell.overlays.showDrawer(menu, SideMenu::kWidth);
}

}  // namespace zemlora
