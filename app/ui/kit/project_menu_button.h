#pragma once

#include <QToolButton>

class QMenu;

namespace zemlora {

// The three-dot button of a saved project's card: a click, Space or Enter opens the card's menu.
class ProjectMenuButton : public QToolButton {
  Q_OBJECT
public:
  ProjectMenuButton(QMenu* menu, const QString& projectName, QWidget* parent = nullptr);

protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace zemlora
