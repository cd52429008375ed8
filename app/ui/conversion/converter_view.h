#pragma once

#include <array>
#include <vector>

#include <QWidget>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace zemlora {

class ToggleSwitch;
class UnitCard;
class UnitConverterState;

// The converter's page, shared by area and length: the info row, the "Split Mode" switch, the
// value field or the three split rows, the split line and the grid of unit cards. It shows its
// state and forwards input; fields are updated in place, so focus and typed text survive.
class ConverterView : public QWidget {
  Q_OBJECT
public:
  // Takes ownership of `state`.
  ConverterView(UnitConverterState* state, QWidget* parent = nullptr);

  UnitConverterState& state() const { return *_state; }
  QLineEdit* valueField() const { return _value; }
  ToggleSwitch* splitSwitch() const { return _splitSwitch; }
  QComboBox* splitUnitBox(int row) const { return _splitBoxes.at(row); }
  QLineEdit* splitField(int row) const { return _splitFields.at(row); }
  QPushButton* splitLineCard() const { return _splitLine; }
  std::vector<UnitCard*> cards() const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  void refresh();
  void layoutForWidth();
  void refreshSplitRows();
  void sizeCards();

  UnitConverterState* _state;
  QProgressBar* _progress;
  QWidget* _body;
  QLabel* _infoTitle;
  QLabel* _infoDetail;
  ToggleSwitch* _splitSwitch;
  QLineEdit* _value;
  QWidget* _splitSection;
  std::array<QWidget*, 3> _splitRows{};
  std::array<QComboBox*, 3> _splitBoxes{};
  std::array<QLineEdit*, 3> _splitFields{};
  QPushButton* _splitLine;
  QGridLayout* _grid;
  std::vector<UnitCard*> _cards;
  int _columns = 0;
  bool _sideBySide = false;
};

}  // namespace zemlora
