#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

class QLineEdit;
class QListView;
class QStackedWidget;

namespace zemlora {

class AppBar;
class OnlinePortalListModel;
struct OnlinePortalModel;

// The land-record portal directory: a search field over the portals as cards. A card opens its
// portal in the browser, or the in-app page for portals marked so. The directory is loaded through
// the shared provider the first time the screen is shown; until then a spinner turns under the
// title bar, whose back arrow always works.
class OnlinePortalsScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kBarHeight = 70;

  explicit OnlinePortalsScreen(Shell shell, QWidget* parent = nullptr);

  QLineEdit* searchField() const { return _search; }
  QListView* list() const { return _list; }
  OnlinePortalListModel* model() const { return _model; }
  bool showsSpinner() const;

  // What a tap on the card in `row` does.
  void openPortal(int row);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void refresh();

  Shell _shell;
  AppBar* _appBar;
  QLineEdit* _search;
  QListView* _list;
  OnlinePortalListModel* _model;
  QStackedWidget* _stack;
  QWidget* _loading;
  QWidget* _content;
};

}  // namespace zemlora
