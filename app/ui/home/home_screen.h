#pragma once

#include <QPointer>
#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace zemlora {

class CardGrid;
class OverlayEntry;
class SideMenu;
class ToolCard;
class WideCard;

// The hub: promo slides, the location card, the tool and resource grids, the partition, assistant
// and suggestions cards, the side bar or the drawer, the language button and the floating calculator.
// Every tool opens by pushing its screen. After its first frame it asks for the device identifier,
// starts the update check and shows the language tour when it is due.
class HomeScreen : public QWidget {
  Q_OBJECT
public:
  explicit HomeScreen(Shell shell, QWidget* parent = nullptr);

  bool isDesktopLayout() const;
  CardGrid* toolGrid() const { return _tools; }
  ToolCard* calculatorToggleCard() const { return _toggle; }
  void openDrawer();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  QWidget* buildBar();
  QWidget* buildContent();
  ToolCard* toolCard(const QString& icon, QWidget* (*screen)(Shell));
  void retranslate();
  void applyWindowWidth();
  int windowWidth() const;

  Shell _shell;
  QToolButton* _menuButton;
  QLabel* _logo;
  QLabel* _barTitle;
  QToolButton* _languageButton;
  SideMenu* _sideBar;
  QScrollArea* _scroll;
  QLabel* _toolsHeading;
  QLabel* _resourcesHeading;
  CardGrid* _tools;
  CardGrid* _resources;
  QList<ToolCard*> _cards;
  ToolCard* _toggle;
  WideCard* _partition;
  WideCard* _assistant;
  WideCard* _suggestions;
  QPointer<OverlayEntry> _drawer;
  bool _hooksStarted = false;
};

}  // namespace zemlora
