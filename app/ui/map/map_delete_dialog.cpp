/*
 * Fills the shared dialog frame with a warning and two buttons, worded for a project or for a
 * layer. It deletes nothing itself: whoever opened it listens to confirmed.
 */
#include "ui/map/map_delete_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemlora {

MapDeleteDialog::MapDeleteDialog(What what, QWidget* parent)
    : MapDialog(what == What::Project ? QStringLiteral("Delete Project") : QStringLiteral("Delete Layer"), parent) {
  setObjectName(QStringLiteral("mapDeleteDialog"));
  const QString text = what == What::Project
                           ? QStringLiteral("This project and all its layers will be permanently deleted.\nThis action cannot be undone.")
                           : QStringLiteral("This layer will be permanently deleted.\nOther layers will remain safe.");
  auto* label = new QLabel(text, this);
  label->setWordWrap(true);
  label->setAccessibleName(text);
  body()->addWidget(label);
  _cancel = addButton(QStringLiteral("Cancel"), Look::Plain);
  _delete = addButton(QStringLiteral("Delete"), Look::Danger);
  connect(_cancel, &QPushButton::clicked, this, &MapDialog::close);
  // The close comes before the signal, so listeners run after the dialog was told to go.
  connect(_delete, &QPushButton::clicked, this, [this] {
    close();
    emit confirmed();
  });
  // Focus given to the dialog lands on Cancel, so a hasty key press does not reach Delete.
  setFocusProxy(_cancel);
}

}  // namespace zemlora
