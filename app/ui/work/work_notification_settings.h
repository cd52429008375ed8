#pragma once

#include <memory>

#include <QWidget>

#include "core/work/reminder_times.h"
#include "ui/shell/shell.h"

class QComboBox;
class QPushButton;
class QTimer;

namespace zemlora {

class WorkService;

// The reminder times screen: the morning ("Today Reminder") and evening ("Tomorrow Reminder")
// times, saved to the backend and then kept in the preferences. It closes itself once they are
// saved; `closed` tells the opener (whichever way the screen went), so its bell can look again.
class WorkNotificationSettings : public QWidget {
  Q_OBJECT
public:
  WorkNotificationSettings(Shell shell, QWidget* parent = nullptr);
  ~WorkNotificationSettings() override;

  const ReminderTimes& times() const { return _times; }
  QComboBox* morningList() const { return _morning; }
  QComboBox* eveningList() const { return _evening; }
  QPushButton* saveButton() const { return _save; }
  void save();

signals:
  void closed();

private:
  void refresh();
  void leave();

  Shell _shell;
  ReminderTimes _times;
  std::shared_ptr<WorkService> _works;
  QComboBox* _morning;
  QComboBox* _evening;
  QPushButton* _save;
  QTimer* _spinner;
  int _spinAngle = 0;
  bool _closedSent = false;
};

}  // namespace zemlora
