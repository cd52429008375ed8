#pragma once

#include "ui/map/map_dialog.h"

class QLineEdit;
class QPushButton;

namespace zemlora {

// A dialog that asks for a layer's name: "Save Project" and "Rename Project". "Save" or Enter hands
// over the trimmed name; a blank one is refused and the dialog stays.
class MapNameDialog : public MapDialog {
  Q_OBJECT
public:
  MapNameDialog(const QString& title, const QString& fieldLabel, const QString& initialName, QWidget* parent = nullptr);

  QLineEdit* field() const { return _field; }
  QPushButton* saveButton() const { return _save; }
  QPushButton* cancelButton() const { return _cancel; }
  bool accept();

signals:
  void accepted(const QString& name);

private:
  QLineEdit* _field;
  QPushButton* _save;
  QPushButton* _cancel;
};

}  // namespace zemlora
