/*
 * Builds one form for creating or editing a unit and keeps it in step with its editor object,
 * which holds the values. Typing, choosing a base and pressing the buttons only call the editor;
 * its `changed` signal then leads to `refresh`, which writes the values back into the fields. The
 * editor is held by reference, so it must live as long as the card is in use.
 */
#include "ui/location_units/custom_unit_editor_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/kit/custom_dropdown.h"
#include "core/location_units/custom_unit_editor.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

QPushButton* outlinedButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setAccessibleName(text);
  button->setCursor(Qt::PointingHandCursor);
  button->setMinimumHeight(40);
  return button;
}

// QLineEdit::setText moves the cursor to the end, so equal text is left alone. Without the check,
// a refresh after a letter typed in mid-word would throw the cursor out of that word.
void setTextKeepingCursor(QLineEdit* field, const QString& text) {
  if (field->text() != text) field->setText(text);
}

}  // namespace

CustomUnitEditorCard::CustomUnitEditorCard(CustomUnitEditor& editor, QWidget* parent) : QWidget(parent), _editor(editor) {
  setProperty("customUnitEditor", true);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(10);
  _heading = new QLabel(this);
  _heading->setObjectName(QStringLiteral("customUnitHeading"));
  column->addWidget(_heading);

  _name = new QLineEdit(this);
  _name->setObjectName(QStringLiteral("editorName"));
  _name->setAccessibleName(QStringLiteral("Unit Name"));
  column->addWidget(_name);
  // textEdited fires for the user's typing but not for setText, so `refresh` cannot feed its own
  // text back into the editor.
  connect(_name, &QLineEdit::textEdited, &_editor, &CustomUnitEditor::setName);

  auto* row = new QHBoxLayout();
  _value = new QLineEdit(this);
  _value->setPlaceholderText(QStringLiteral("Value"));
  _value->setFixedHeight(43);
  _value->setAccessibleName(QStringLiteral("Value"));
  _value->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
  _base = new CustomDropdown(QStringLiteral("Base Unit"), this);
  row->addWidget(_value, 2, Qt::AlignBottom);
  row->addWidget(_base, 3);
  column->addLayout(row);
  connect(_value, &QLineEdit::textEdited, &_editor, &CustomUnitEditor::setValue);
  _base->setOnChanged([this](const QString& key) { _editor.chooseBase(key); });

  // Starts without text; `refresh` supplies the label and the accessible name from the editor.
  _create = outlinedButton(QString(), this);
  _create->setIcon(Theme::icon(QStringLiteral("add"), Theme::brand(), 20));
  column->addWidget(_create);
  connect(_create, &QPushButton::clicked, &_editor, &CustomUnitEditor::submit);

  _editButtons = new QWidget(this);
  auto* buttons = new QHBoxLayout(_editButtons);
  buttons->setContentsMargins(0, 0, 0, 0);
  _cancel = outlinedButton(QStringLiteral("Cancel"), _editButtons);
  _save = outlinedButton(QStringLiteral("Save"), _editButtons);
  buttons->addWidget(_cancel, 1);
  buttons->addWidget(_save, 1);
  column->addWidget(_editButtons);
  connect(_cancel, &QPushButton::clicked, &_editor, &CustomUnitEditor::cancel);
  connect(_save, &QPushButton::clicked, &_editor, &CustomUnitEditor::submit);

  connect(&_editor, &CustomUnitEditor::changed, this, &CustomUnitEditorCard::refresh);
  // No `changed` signal has come yet, so the first fill is asked for here.
  refresh();
}

void CustomUnitEditorCard::refresh() {
  const bool editing = _editor.isEditing();
  _heading->setText(_editor.heading());
  _name->setPlaceholderText(editing ? QStringLiteral("Unit Name") : QStringLiteral("Unit Name (%1)").arg(_editor.nameHint()));
  setTextKeepingCursor(_name, _editor.name());
  setTextKeepingCursor(_value, _editor.value());
  std::vector<CustomDropdown::Item> items;
  for (const CustomUnitEditor::BaseOption& option : _editor.baseOptions())
    items.push_back(CustomDropdown::Item{option.key, option.name, false, false});
  const std::optional<CustomUnitEditor::BaseOption> base = _editor.baseUnit();
  // With no base chosen, nullopt leaves the dropdown without a selected key.
  _base->setItems(std::move(items), base ? std::optional<QString>(base->key) : std::nullopt);
  _create->setText(_editor.texts().createButton);
  _create->setAccessibleName(_editor.texts().createButton);
  // The create button and the Cancel/Save pair are opposites: just one of the two is shown at a
  // time.
  _create->setVisible(!editing);
  _editButtons->setVisible(editing);
}

}  // namespace zemlora
