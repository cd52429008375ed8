/*
 * Builds one button per entry and reports a click by emitting that entry's text, so two entries
 * with equal text look the same to the receiver. A choice does not close the menu; that is left to
 * whoever handles the signal.
 */
#include "ui/kit/popup_menu.h"

#include <QGraphicsDropShadowEffect>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

PopupMenu::PopupMenu(const QStringList& entries, int width, QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("popupMenu"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(18);
  shadow->setOffset(0, 3);
  shadow->setColor(Theme::shade(80));
  setGraphicsEffect(shadow);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 6, 0, 6);
  column->setSpacing(0);
  for (const QString& entry : entries) {
    auto* button = new QPushButton(entry, this);
    button->setAccessibleName(entry);
    button->setCursor(Qt::PointingHandCursor);
    column->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, entry] { emit chosen(entry); });
  }
  // The width is fixed before adjustSize, so the menu has its final size when the constructor
  // returns and can be placed at once.
  setFixedWidth(width);
  adjustSize();
}

void PopupMenu::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    // Escape closes the menu's layer as well.
    event->ignore();
    return;
  }
  QFrame::keyPressEvent(event);
}

}  // namespace zemlora
