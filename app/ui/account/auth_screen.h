/*
 * Declares one screen that serves both login and sign-up: `_loginMode` says which of the two is
 * showing, and both share the same field and button members. The busy flags, the availability
 * result and the suggestions are plain members beside the widgets they concern. Work that has to
 * wait is declared as coroutines.
 */
#pragma once

#include <optional>

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include "ui/shell/shell.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace zemlora {

class AccountField;

// E-mail login and sign-up, and Google sign-in. A sign-in stores the session and replaces this
// screen with the profile.
class AuthScreen : public QWidget {
  Q_OBJECT
public:
  AuthScreen(Shell shell, bool showBack, QWidget* parent = nullptr);

  bool isLoginMode() const { return _loginMode; }
  AccountField* userIdField() const { return _userId; }
  AccountField* nameField() const { return _name; }
  AccountField* emailField() const { return _email; }
  AccountField* mobileField() const { return _mobile; }
  AccountField* passwordField() const { return _password; }
  QPushButton* submitButton() const { return _submit; }
  QPushButton* modeButton() const { return _mode; }
  QPushButton* googleButton() const { return _google; }
  QPushButton* forgotButton() const { return _forgot; }
  QLabel* availabilityLabel() const { return _availabilityText; }
  QList<QPushButton*> suggestionButtons() const;
  bool isWrongPassword() const { return _wrongPassword; }

private:
  void setLoginMode(bool login);
  void onUserIdEdited(const QString& text);
  void onEmailEdited(const QString& text);
  void showAvailability();
  // Taken by value so that the coroutine frame owns its copy; a reference could dangle once the
  // caller has moved on.
  QCoro::Task<> checkAvailability(QString userId);
  QCoro::Task<> submit();
  QCoro::Task<> signInWithGoogle();
  void setLoading(bool loading);
  void setGoogleLoading(bool loading);
  void setWrongPassword(bool wrong);
  void showError(const QString& text);
  QString emailSuffix() const;

  Shell _shell;
  bool _loginMode = true;
  bool _loading = false;
  bool _googleLoading = false;
  bool _wrongPassword = false;
  bool _checking = false;
  // Has three states: empty, true and false. Testing the optional itself only tells whether there
  // is an answer, so the value must be read separately.
  std::optional<bool> _available;
  QStringList _suggestions;
  QTimer _checkTimer;

  // These pointers have no initial value, so none may be read before the constructor has assigned
  // it.
  QLabel* _title;
  QLabel* _subtitle;
  AccountField* _userId;
  AccountField* _name;
  AccountField* _email;
  AccountField* _mobile;
  AccountField* _password;
  QWidget* _availability;
  QLabel* _availabilityIcon;
  QLabel* _availabilityText;
  QWidget* _suggestionBox;
  QVBoxLayout* _suggestionLayout;
  QPushButton* _forgot;
  QPushButton* _submit;
  QPushButton* _mode;
  QPushButton* _google;
};

}  // namespace zemlora
