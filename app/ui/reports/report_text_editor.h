#pragma once

#include <optional>

#include <QList>
#include <QWidget>

#include "core/reports/advance_report_state.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QSlider;
class QToolButton;

namespace zemlora {

// The editor of one text on the report page: its wording (read-only for a plot's measurements),
// size, turn, weight and colour. Nothing changes until "Apply"; "Remove" is offered for a text
// already on the page.
class ReportTextEditor : public QWidget {
  Q_OBJECT
public:
  // `item` none: a new text.
  explicit ReportTextEditor(const std::optional<CustomTextItem>& item, QWidget* parent = nullptr);

  AdvanceReportState::TextLook look() const { return _look; }
  QLineEdit* textField() const { return _text; }
  QSlider* sizeSlider() const { return _size; }
  QSlider* rotationSlider() const { return _rotation; }
  QCheckBox* boldBox() const { return _bold; }
  QList<QToolButton*> swatches() const { return _swatches; }
  QPushButton* cancelButton() const { return _cancel; }
  QPushButton* removeButton() const { return _remove; }  // null for a new text
  QPushButton* applyButton() const { return _apply; }
  void focusFirst();

signals:
  void applied(const AdvanceReportState::TextLook& look);
  void removeRequested();
  void cancelled();

private:
  void showColours();

  AdvanceReportState::TextLook _look;
  QLineEdit* _text = nullptr;
  QSlider* _size;
  QSlider* _rotation;
  QCheckBox* _bold;
  QList<QToolButton*> _swatches;
  QPushButton* _cancel;
  QPushButton* _remove = nullptr;
  QPushButton* _apply;
};

}  // namespace zemlora
