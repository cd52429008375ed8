/*
 * Changes an account's password, proven either by the old password or by a code sent by e-mail.
 * Both ways share the new and confirm fields, and a flag picks which other inputs are shown.
 * Handlers change the state members and then call one method that brings the widgets into line
 * with them. Requests run as coroutines that check whether the screen still exists before using it
 * again, and a successful change closes it.
 */
#include "ui/account/forgot_password_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/account/auth_error.h"
#include "core/account/auth_service.h"
#include "core/account/session_token_store.h"
#include "core/app/app_context.h"
#include "ui/account/account_field.h"
#include "ui/account/account_page.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

AccountField* passwordField(const QString& label, QWidget* parent) {
  auto* field = new AccountField(label, 30, parent);
  field->edit()->setEchoMode(QLineEdit::Password);
  return field;
}

QString tabStyle(bool chosen) {
  return QStringLiteral("QPushButton { border: none; border-radius: 10px; padding: 8px; background: %1; color: %2; }")
      .arg(chosen ? Theme::css(Theme::brand()) : QStringLiteral("transparent"),
           chosen ? QStringLiteral("white") : Theme::css(Theme::nearBlack()));
}

// The button starts without a parent. Adding it to a layout that is installed on a widget gives it
// one, and with it an owner, so each caller must do that.
QPushButton* outlined(const QString& text) {
  auto* button = new QPushButton(text);
  button->setMinimumHeight(42);
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 4px 12px; color: %1; }"
                                       "QPushButton:disabled { color: %2; border-color: %2; }")
                            .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::FaintText))));
  return button;
}

}  // namespace

// The address is fixed for the life of the screen. The e-mail field only displays it; the requests
// take `_email`, not the field's text.
ForgotPasswordScreen::ForgotPasswordScreen(Shell shell, QString email, QWidget* parent)
    : QWidget(parent), _shell(shell), _email(std::move(email)) {
  setObjectName(QStringLiteral("forgotPasswordScreen"));
  QWidget* page = buildAccountPage(this, shell, QStringLiteral("Change Password"), true);
  QFrame* card = addCentredCard(page, QStringLiteral("passwordCard"), 460, Qt::AlignTop);
  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(24, 20, 24, 20);
  form->setSpacing(10);

  auto* heading = new QLabel(QStringLiteral("Change Password With"), card);
  heading->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  form->addWidget(heading);
  auto* selector = new QFrame(card);
  selector->setObjectName(QStringLiteral("modeSelector"));
  selector->setStyleSheet(QStringLiteral("QFrame#modeSelector { background: %1; border-radius: 12px; }")
                              .arg(Theme::css(Theme::color(Theme::Role::SectionBackground))));
  auto* selectorLayout = new QHBoxLayout(selector);
  selectorLayout->setContentsMargins(4, 4, 4, 4);
  _oldTab = new QPushButton(QStringLiteral("Old Password"), selector);
  _codeTab = new QPushButton(QStringLiteral("Email OTP"), selector);
  selectorLayout->addWidget(_oldTab);
  selectorLayout->addWidget(_codeTab);
  form->addWidget(selector);
  connect(_oldTab, &QPushButton::clicked, this, [this] { setOldPasswordMode(true); });
  connect(_codeTab, &QPushButton::clicked, this, [this] { setOldPasswordMode(false); });

  _old = passwordField(QStringLiteral("Old Password"), card);
  _new = passwordField(QStringLiteral("New Password"), card);
  _confirm = passwordField(QStringLiteral("Confirm Password"), card);
  _emailField = new AccountField(QStringLiteral("Email"), 60, card);
  _emailField->edit()->setText(_email);
  _emailField->edit()->setReadOnly(true);
  form->addWidget(_old);
  form->addWidget(_new);
  form->addWidget(_confirm);
  form->addWidget(_emailField);
  _codeRow = new QWidget(card);
  auto* codeLayout = new QHBoxLayout(_codeRow);
  codeLayout->setContentsMargins(0, 0, 0, 0);
  _code = new AccountField(QStringLiteral("Enter OTP"), 12, _codeRow);
  _code->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  _send = outlined(QStringLiteral("Send OTP"));
  _send->setMinimumWidth(160);
  codeLayout->addWidget(_code, 1);
  codeLayout->addWidget(_send, 0, Qt::AlignBottom);
  form->addWidget(_codeRow);
  _update = outlined(QStringLiteral("Update Password"));
  form->addWidget(_update);
  connect(_send, &QPushButton::clicked, this, [this] { sendCode(); });
  connect(_update, &QPushButton::clicked, this, [this] { updatePassword(); });

  _countdown.setInterval(1000);
  // Ticks once a second. From 2, the first tick shows "Retry after 1 s"; the next reaches 0, stops
  // the timer and brings back an enabled "Send OTP".
  connect(&_countdown, &QTimer::timeout, this, [this] {
    if (_secondsLeft > 0) --_secondsLeft;
    if (_secondsLeft == 0) _countdown.stop();
    refresh();
  });
  // Must follow the creation of the tabs, fields and buttons, since it uses them without null
  // checks.
  refresh();
}

// Hidden inputs keep their text, so switching back and forth loses nothing already typed.
void ForgotPasswordScreen::setOldPasswordMode(bool oldMode) {
  _oldMode = oldMode;
  refresh();
}

// Derives the look of the form from `_oldMode`, `_sending`, `_updating` and `_secondsLeft`. Any
// code that changes one of these has to call this afterwards, or the widgets show the old state.
void ForgotPasswordScreen::refresh() {
  _oldTab->setStyleSheet(tabStyle(_oldMode));
  _codeTab->setStyleSheet(tabStyle(!_oldMode));
  _old->setVisible(_oldMode);
  _emailField->setVisible(!_oldMode);
  _codeRow->setVisible(!_oldMode);
  _send->setText(_secondsLeft == 0 ? QStringLiteral("Send OTP") : QStringLiteral("Retry after %1 s").arg(_secondsLeft));
  // Two separate locks: the request in flight and the wait after a code went out. During the
  // request the label still reads "Send OTP", but the button is disabled.
  _send->setEnabled(!_sending && _secondsLeft == 0);
  _update->setEnabled(!_updating);
  _update->setText(_updating ? QStringLiteral("Updating... Please wait") : QStringLiteral("Update Password"));
}

// Asks for a matching new password before requesting a code, though only the address is sent. The
// disabled button is what keeps a second click from starting another request.
QCoro::Task<> ForgotPasswordScreen::sendCode() {
  if (_new->text().isEmpty() || _confirm->text().isEmpty()) {
    _shell.overlays.showSnackBar(QStringLiteral("Please enter password first"));
    co_return;
  }
  if (_new->text().trimmed() != _confirm->text().trimmed()) {
    _shell.overlays.showSnackBar(QStringLiteral("Passwords do not match"));
    co_return;
  }
  _sending = true;
  refresh();
  QPointer<ForgotPasswordScreen> self(this);
  Shell shell = _shell;
  std::exception_ptr failure;
  try {
    co_await shell.context.auth().forgotPasswordSendOTP(_email);
  } catch (...) {
    failure = std::current_exception();
  }
  // If the screen closed during the wait, the outcome is dropped without a message, unlike in
  // updatePassword().
  if (!self) co_return;
  if (failure) {
    shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
  } else {
    shell.overlays.showSnackBar(QStringLiteral("OTP sent"));
    // The wait starts only after a successful send and before `_sending` is cleared, so the button
    // passes from one lock to the other without being enabled in between. After a failure the
    // count is still 0, and the user can try again at once.
    _secondsLeft = kCodeWaitSeconds;
    _countdown.start();
  }
  _sending = false;
  refresh();
}

QCoro::Task<> ForgotPasswordScreen::updatePassword() {
  if (_updating) co_return;
  if (_new->text().isEmpty() || _confirm->text().isEmpty()) {
    _shell.overlays.showSnackBar(QStringLiteral("Password cannot be empty"));
    co_return;
  }
  if (_new->text().trimmed() != _confirm->text().trimmed()) {
    _shell.overlays.showSnackBar(QStringLiteral("Passwords do not match"));
    co_return;
  }
  // Each mode demands its own proof. Nothing suspends between these checks and the branch below,
  // so the mode cannot change in between.
  if (_oldMode && _old->text().isEmpty()) {
    _shell.overlays.showSnackBar(QStringLiteral("Please enter old password"));
    co_return;
  }
  if (!_oldMode && _code->text().isEmpty()) {
    _shell.overlays.showSnackBar(QStringLiteral("Please enter OTP"));
    co_return;
  }
  _updating = true;
  refresh();
  QPointer<ForgotPasswordScreen> self(this);
  Shell shell = _shell;
  // Takes the trimmed form that was compared above: "abc1 " and "abc1" count as equal, and "abc1"
  // is sent. The old password goes out exactly as typed.
  const QString newPassword = _new->text().trimmed();
  std::exception_ptr failure;
  try {
    if (_oldMode) {
      // The order is login, token, update. An exception from the login skips the rest, so the
      // password is not changed. After this first wait the branch uses only local variables,
      // because the screen may have been closed.
      const nlohmann::json answer = co_await shell.context.auth().login(_email, _old->text());
      const auto token = answer.find("access_token");
      // An answer without a text token is turned into an exception, so it takes the same failure
      // path as a failed request and leaves the stored session alone.
      if (token == answer.end() || !token->is_string()) throw std::runtime_error("The login answer has no access token");
      co_await shell.context.sessionTokens().write(QString::fromStdString(token->get<std::string>()));
      ProfileUpdate update;
      update.password = newPassword;
      co_await shell.context.auth().updateProfile(update);
    } else {
      co_await shell.context.auth().resetPassword(_email, newPassword, _code->text());
    }
  } catch (...) {
    failure = std::current_exception();
  }
  // The message goes through the copied `shell`, so the user hears of the failure even after
  // leaving the screen. Only the button state needs the screen itself.
  if (failure) {
    shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
    if (!self) co_return;
    _updating = false;
    refresh();
    co_return;
  }
  shell.overlays.showSnackBar(QStringLiteral("Password Updated"));
  // `_updating` is left set, which keeps the button disabled until the screen is gone. If the user
  // has already left, there is nothing of this screen to pop.
  if (self) shell.navigator.pop();
}

}  // namespace zemlora
