#pragma once

#include <memory>

#include <QFrame>

#include "core/partition/batwara_project.h"

class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace zemlora {

// One saved project on the list: its name and last save; pressing it opens the project, its menu
// opens, renames, pins or unpins, and deletes it.
class BatwaraProjectCard : public QFrame {
  Q_OBJECT
public:
  enum class Action { Open, Rename, TogglePin, Delete };

  explicit BatwaraProjectCard(std::shared_ptr<BatwaraProject> project, QWidget* parent = nullptr);

  const std::shared_ptr<BatwaraProject>& project() const { return _project; }
  QPushButton* openButton() const { return _open; }
  QToolButton* menuButton() const { return _menuButton; }
  QMenu* menu() const { return _menu; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

signals:
  void actionChosen(zemlora::BatwaraProjectCard::Action action);

private:
  std::shared_ptr<BatwaraProject> _project;
  QPushButton* _open;
  QLabel* _name;
  QToolButton* _menuButton;
  QMenu* _menu;
};

}  // namespace zemlora
