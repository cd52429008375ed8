/*
 * Builds a one-field form on MapDialog and sends both the Save click and Enter through accept(),
 * so the two share one check, while Cancel goes straight to close().
 */
#include "ui/map/map_name_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemlora {

MapNameDialog::MapNameDialog(const QString& title, const QString& fieldLabel, const QString& initialName,
                             QWidget* parent)
    : MapDialog(title, parent) {
  setObjectName(QStringLiteral("mapNameDialog"));
  auto* caption = new QLabel(fieldLabel, this);
  _field = new QLineEdit(initialName, this);
  _field->setObjectName(QStringLiteral("fileNameField"));
  _field->setAccessibleName(fieldLabel);
  caption->setBuddy(_field);
  body()->addWidget(caption);
  body()->addWidget(_field);
  _cancel = addButton(QStringLiteral("Cancel"), Look::Plain);
  _save = addButton(QStringLiteral("Save"), Look::Filled);
  connect(_cancel, &QPushButton::clicked, this, &MapDialog::close);
  connect(_save, &QPushButton::clicked, this, &MapNameDialog::accept);
  connect(_field, &QLineEdit::returnPressed, this, &MapNameDialog::accept);
  // Focus given to the dialog lands in the field, where the selected text lets the first keystroke
  // replace the initial name.
  setFocusProxy(_field);
  _field->selectAll();
}

bool MapNameDialog::accept() {
  const QString name = _field->text().trimmed();
  if (name.isEmpty()) return false;
  // Emitted before close(), so directly connected slots run while the dialog is still open.
  emit accepted(name);
  close();
  return true;
}

}  // namespace zemlora
