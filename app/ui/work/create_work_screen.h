#pragma once

#include <optional>

#include <QWidget>

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include "core/work/work_form_rules.h"
#include "ui/shell/shell.h"

class QLineEdit;
class QPushButton;

namespace zemlora {

// Adds a work record, or edits the one it is given: the record's texts and days, saved to the
// backend and then to the cache; it closes itself once saved.
class CreateWorkScreen : public QWidget {
  Q_OBJECT
public:
  CreateWorkScreen(Shell shell, std::optional<nlohmann::json> record, QWidget* parent = nullptr);

  bool isEditing() const { return _editedId.has_value(); }
  WorkFormRules::Values values() const;
  QLineEdit* field(int index) const { return _fields[index]; }  // name, mobile, address, detail, booking, remaining
  QPushButton* startButton() const { return _start; }
  QPushButton* endButton() const { return _end; }
  QPushButton* saveButton() const { return _save; }
  QCoro::Task<> save();

private:
  void refresh();
  QCoro::Task<> pickDay(bool start);

  Shell _shell;
  std::optional<QString> _editedId;
  WorkFormRules::Values _starting;
  std::optional<QDate> _startDay, _endDay;
  QLineEdit* _fields[6];
  QPushButton* _start;
  QPushButton* _end;
  QPushButton* _save;
  bool _saving = false;
  bool _picking = false;
};

}  // namespace zemlora
