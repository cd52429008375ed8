#pragma once

#include <optional>

#include "ui/map/map_dialog.h"

class QLineEdit;
class QPushButton;

namespace zemlora {

// "Enter Actual Distance": the real length of the line between the two scale points. Only a finite
// number greater than 0 is taken; anything else leaves the dialog open.
class ScaleInputDialog : public MapDialog {
  Q_OBJECT
public:
  ScaleInputDialog(std::optional<double> initialDistance, const QString& unitName, QWidget* parent = nullptr);

  QLineEdit* field() const { return _field; }
  QPushButton* applyButton() const { return _apply; }
  QPushButton* cancelButton() const { return _cancel; }
  // "Apply" and Enter: hands the distance over and closes, or does nothing.
  bool apply();

signals:
  // At most once, just before the dialog closes.
  void applied(double distance);

private:
  QLineEdit* _field;
  QPushButton* _apply;
  QPushButton* _cancel;
  bool _done = false;
};

}  // namespace zemlora
