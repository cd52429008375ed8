/*
 * Assembles a dialog's inner widget from parts the caller has already made, leaving both showing
 * it and connecting its buttons to the caller.
 */
#include "ui/assistant/assistant_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/enter_key_press.h"

namespace zemlora {

// The returned widget has no parent, so the caller must give it an owner. It becomes the parent of
// middle and of each button, which are then deleted with it; none of them may be null. Buttons
// appear in list order.
QWidget* AssistantDialog::content(const QString& title, QWidget* middle, const QList<QPushButton*>& buttons) {
  auto* content = new QWidget;
  content->setMinimumWidth(320);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(24, 20, 24, 16);
  column->setSpacing(12);
  auto* heading = new QLabel(title, content);
  heading->setObjectName(QStringLiteral("dialogTitle"));
  heading->setAccessibleName(title);
  QFont font = heading->font();
  font.setPointSizeF(font.pointSizeF() * 1.35);
  font.setWeight(QFont::Bold);
  heading->setFont(font);
  column->addWidget(heading);
  middle->setParent(content);
  column->addWidget(middle);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QPushButton* button : buttons) {
    button->setParent(content);
    button->setAccessibleName(button->text());
    button->setCursor(Qt::PointingHandCursor);
    EnterKeyPress::install(button);
    row->addWidget(button);
  }
  column->addLayout(row);
  return content;
}

}  // namespace zemlora
