#pragma once

#include <optional>

#include <QFrame>

#include "core/map/saved_map_project.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace zemlora {

// One stored map layer on the start page or in a project's layer sheet: its name, pin and last
// edit (on the start page also the project's number of layers). Pressing it opens it (the start
// page's card opens the layer sheet); its menu opens, renames, pins or unpins, and deletes.
class MapProjectCard : public QFrame {
  Q_OBJECT
public:
  enum class Action { Open, Rename, TogglePin, Delete };

  // `layerCount` given: the card of a whole project on the start page; otherwise one layer's row.
  MapProjectCard(SavedMapProject layer, std::optional<int> layerCount, QWidget* parent = nullptr);

  const SavedMapProject& layer() const { return _layer; }
  QPushButton* openButton() const { return _open; }
  QToolButton* menuButton() const { return _menuButton; }
  QMenu* menu() const { return _menu; }
  // While a layer is being opened: its card shows a spinner, every card is faded and ignores presses.
  void setOpening(bool anyOpening, bool thisOne);

signals:
  void pressed();
  void actionChosen(zemlora::MapProjectCard::Action action);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  SavedMapProject _layer;
  QPushButton* _open;
  QLabel* _badge;
  QLabel* _name;
  QToolButton* _menuButton;
  QMenu* _menu;
  QPixmap _icon;
  QString _description;
};

}  // namespace zemlora
