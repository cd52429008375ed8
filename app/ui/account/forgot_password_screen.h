/*
 * A Qt form that holds both password modes in one object; _oldMode tells which one is on and
 * starts true, so a new form asks for the old password. Outside code switches the mode with
 * setOldPasswordMode() and reaches the inner fields and buttons through getters, which return live
 * pointers into the form, not copies.
 */
#pragma once

#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "ui/shell/shell.h"

class QPushButton;

namespace zemlora {

class AccountField;

// "Change Password" for one e-mail address: with the old password, or with a code sent by e-mail.
class ForgotPasswordScreen : public QWidget {
  Q_OBJECT
public:
  static constexpr int kCodeWaitSeconds = 60;

  ForgotPasswordScreen(Shell shell, QString email, QWidget* parent = nullptr);

  bool isOldPasswordMode() const { return _oldMode; }
  void setOldPasswordMode(bool oldMode);
  AccountField* oldPasswordField() const { return _old; }
  AccountField* newPasswordField() const { return _new; }
  AccountField* confirmField() const { return _confirm; }
  AccountField* codeField() const { return _code; }
  QPushButton* sendButton() const { return _send; }
  QPushButton* updateButton() const { return _update; }
  QPushButton* oldModeButton() const { return _oldTab; }
  QPushButton* codeModeButton() const { return _codeTab; }
  int secondsLeft() const { return _secondsLeft; }

private:
  QCoro::Task<> sendCode();
  QCoro::Task<> updatePassword();
  void refresh();

  Shell _shell;
  QString _email;
  bool _oldMode = true;
  bool _updating = false;
  bool _sending = false;
  int _secondsLeft = 0;
  // A value member, so the timer ends together with the screen.
  QTimer _countdown;

  // These pointers have no initial value; the constructor must set them before a getter is used.
  QPushButton* _oldTab;
  QPushButton* _codeTab;
  AccountField* _old;
  AccountField* _new;
  AccountField* _confirm;
  AccountField* _emailField;
  AccountField* _code;
  QWidget* _codeRow;
  QPushButton* _send;
  QPushButton* _update;
};

}  // namespace zemlora
