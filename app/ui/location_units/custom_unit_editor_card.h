#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

class CustomDropdown;
class CustomUnitEditor;

// The card of one custom-unit editor: heading, "Unit Name", "Value" beside "Base Unit", and
// "Create …" in create mode or "Cancel" and "Save" in edit mode. Shows the editor and forwards
// input to it; the fields are updated in place, so focus and typed text survive a redraw.
class CustomUnitEditorCard : public QWidget {
  Q_OBJECT
public:
  CustomUnitEditorCard(CustomUnitEditor& editor, QWidget* parent = nullptr);

  // Re-reads the editor (and, through it, the units the provider offers as bases).
  void refresh();

  QLineEdit* nameField() const { return _name; }
  QLineEdit* valueField() const { return _value; }
  CustomDropdown* baseDropdown() const { return _base; }
  QPushButton* createButton() const { return _create; }
  QPushButton* cancelButton() const { return _cancel; }
  QPushButton* saveButton() const { return _save; }

private:
  CustomUnitEditor& _editor;
  QLabel* _heading;
  QLineEdit* _name;
  QLineEdit* _value;
  CustomDropdown* _base;
  QPushButton* _create;
  QWidget* _editButtons;
  QPushButton* _cancel;
  QPushButton* _save;
};

}  // namespace zemlora
