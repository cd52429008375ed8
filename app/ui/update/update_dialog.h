#pragma once

#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "core/update/update_checker.h"
#include "ui/shell/shell.h"

class QPushButton;

namespace zemlora {

class OverlayEntry;

// "Update Required": the configuration's message in the language of the moment it comes up,
// "Later" unless the update is forced, and "Update", which opens the update address in the browser
// and leaves the dialog open. A forced dialog cannot be dismissed at all.
class UpdateDialog : public QWidget {
  Q_OBJECT
public:
  UpdateDialog(Shell shell, UpdateChecker::Prompt prompt, QWidget* parent = nullptr);

  // Puts the dialog up over the window.
  static OverlayEntry* show(Shell shell, const UpdateChecker::Prompt& prompt);

  // The whole check, detached from its caller: fetch, wait as the schedule says, then the dialog.
  // Fails never; nothing is shown when no update is due or anything goes wrong.
  static QCoro::Task<> checkForUpdate(Shell shell);

  QPushButton* laterButton() const { return _later; }
  QPushButton* updateButton() const { return _update; }

signals:
  void laterPressed();

private:
  void openUpdateAddress();

  Shell _shell;
  UpdateChecker::Prompt _prompt;
  QPushButton* _later = nullptr;
  QPushButton* _update;
};

}  // namespace zemlora
