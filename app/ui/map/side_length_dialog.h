#pragma once

#include "core/map/map_measure_state.h"
#include "core/map/side_length_rule.h"
#include "ui/map/map_dialog.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zemlora {

// "Edit Side Distance": the typed length in feet of one side and the end that moves ("Towards B"
// keeps A, "Towards A" keeps B, "Both Side" keeps the middle). A text that is not a number above 0
// is refused here with a line saying why and the dialog stays open; `applied` hands on only a
// finite positive length, and whoever applies it may still refuse with `showProblem`. Enter acts
// as "Both Side"; "Close", Escape or a click outside close it without a change.
class SideLengthDialog : public MapDialog {
  Q_OBJECT
public:
  explicit SideLengthDialog(const MapMeasureState::Measurement& side, QWidget* parent = nullptr);

  const MapMeasureState::Measurement& side() const { return _side; }
  QLineEdit* distanceField() const { return _field; }
  QLabel* problemLabel() const { return _problem; }
  QPushButton* button(SideLengthRule::Mode mode) const;
  QPushButton* closeButton() const { return _close; }
  void focusField();
  void showProblem(const QString& text);

signals:
  void applied(SideLengthRule::Mode mode, double feet);

private:
  void apply(SideLengthRule::Mode mode);

  MapMeasureState::Measurement _side;
  QLineEdit* _field;
  QLabel* _problem;
  QPushButton* _buttons[3] = {};
  QPushButton* _close;
};

}  // namespace zemlora
