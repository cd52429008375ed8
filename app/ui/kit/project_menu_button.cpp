/*
 * Sets up a flat icon button that opens a given menu, and adds Enter to the keys that open it.
 */
#include "ui/kit/project_menu_button.h"

#include <QKeyEvent>
#include <QMenu>

#include "ui/kit/theme.h"

namespace zemlora {

ProjectMenuButton::ProjectMenuButton(QMenu* menu, const QString& projectName, QWidget* parent) : QToolButton(parent) {
  setObjectName(QStringLiteral("projectMenu"));
  setIcon(Theme::icon(QStringLiteral("more_vert"), Theme::nearBlack(), 24));
  setIconSize(QSize(24, 24));
  setAutoRaise(true);
  setPopupMode(QToolButton::InstantPopup);
  // QToolButton does not take ownership, so the menu needs an owner elsewhere.
  setMenu(menu);
  setAccessibleName(QStringLiteral("Actions for ") + projectName);
  setToolTip(QStringLiteral("More actions"));
  setFocusPolicy(Qt::StrongFocus);
}

void ProjectMenuButton::keyPressEvent(QKeyEvent* event) {
  // Enter opens the menu as Space does.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Returns only after the menu has closed.
    showMenu();
    return;
  }
  QToolButton::keyPressEvent(event);
}

}  // namespace zemlora
