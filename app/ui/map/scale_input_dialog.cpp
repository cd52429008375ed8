/*
 * Takes the typed length and hands it over as a number. The "Apply" button and the Enter key both
 * lead to `apply`, which parses the field with `ScaleRule`, emits `applied` and then closes the
 * dialog; "Cancel" closes it without emitting.
 */
#include "ui/map/scale_input_dialog.h"

#include <QDoubleValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/map/scale_rule.h"

namespace zemlora {

ScaleInputDialog::ScaleInputDialog(std::optional<double> initialDistance, const QString& unitName, QWidget* parent)
    : MapDialog(QStringLiteral("Enter Actual Distance"), parent) {
  setObjectName(QStringLiteral("scaleInputDialog"));
  const QString label = QStringLiteral("Distance (in ") + unitName + QLatin1Char(')');
  auto* caption = new QLabel(label, this);
  _field = new QLineEdit(ScaleRule::initialText(initialDistance), this);
  _field->setObjectName(QStringLiteral("fileNameField"));
  _field->setAccessibleName(label);
  _field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  caption->setBuddy(_field);
  body()->addWidget(caption);
  body()->addWidget(_field);
  _cancel = addButton(QStringLiteral("Cancel"), Look::Plain);
  _apply = addButton(QStringLiteral("Apply"), Look::Filled);
  connect(_cancel, &QPushButton::clicked, this, &MapDialog::close);
  connect(_apply, &QPushButton::clicked, this, &ScaleInputDialog::apply);
  connect(_field, &QLineEdit::returnPressed, this, &ScaleInputDialog::apply);
  // Focus given to the dialog lands in the field, where the selected text is replaced by the first
  // key typed.
  setFocusProxy(_field);
  _field->selectAll();
}

bool ScaleInputDialog::apply() {
  if (_done) return false;
  const std::optional<double> distance = ScaleRule::parseDistance(_field->text());
  if (!distance) return false;
  // Set before the emit, so a slot that leads back into `apply`, or a second Enter while closing,
  // emits nothing more.
  _done = true;
  emit applied(*distance);
  close();
  return true;
}

}  // namespace zemlora
