/*
 * Runs login and sign-up on one form, with setLoginMode deciding which entries show. Editing the
 * user ID starts a short timer, after which checkAvailability asks the service and
 * showAvailability draws the outcome from _checking, _available and _suggestions. submit and
 * signInWithGoogle sign in, store the answer in the account session and replace this screen with
 * the profile. The screen may be destroyed while these coroutines wait, so each keeps a QPointer
 * to it and checks that before using members again.
 */
#include "ui/account/auth_screen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/account/account_session.h"
#include "core/account/auth_form_rules.h"
#include "core/account/auth_service.h"
#include "core/account/google_sign_in.h"
#include "core/app/app_context.h"
#include "terrawick/plugins/webview_window.h"
#include "ui/account/account_field.h"
#include "ui/account/account_page.h"
#include "ui/account/forgot_password_screen.h"
#include "ui/account/profile_screen.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

QPushButton* linkButton(const QString& text, QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setFlat(true);
  button->setCursor(Qt::PointingHandCursor);
  button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; text-align: left; padding: 2px; }")
                            .arg(Theme::css(Theme::brand())));
  return button;
}

QString logoPath(const AppContext& context) {
  return context.logoFile();
}

}  // namespace

AuthScreen::AuthScreen(Shell shell, bool showBack, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("authScreen"));
  // Pushed over a screen, or put in place of the top one: a screen stays below, so there is a way back.
  QWidget* page = buildAccountPage(this, shell, QStringLiteral("Zemlora"), showBack || shell.navigator.count() > 0);
  QFrame* card = addCentredCard(page, QStringLiteral("authCard"), 460);
  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(24, 20, 24, 20);
  form->setSpacing(10);

  auto* logo = new QLabel(card);
  logo->setPixmap(Theme::logoBadge(logoPath(shell.context), 72));
  logo->setAlignment(Qt::AlignCenter);
  _title = new QLabel(card);
  _title->setAlignment(Qt::AlignCenter);
  QFont titleFont = _title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  titleFont.setBold(true);
  _title->setFont(titleFont);
  _subtitle = new QLabel(card);
  _subtitle->setAlignment(Qt::AlignCenter);
  _subtitle->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  form->addWidget(logo);
  form->addWidget(_title);
  form->addWidget(_subtitle);

  _userId = new AccountField(QStringLiteral("Unique User ID"), AuthFormRules::kUserIdLimit, card);
  form->addWidget(_userId);
  _availability = new QWidget(card);
  auto* availabilityRow = new QHBoxLayout(_availability);
  availabilityRow->setContentsMargins(4, 0, 0, 0);
  _availabilityIcon = new QLabel(_availability);
  _availabilityText = new QLabel(_availability);
  _availabilityText->setTextFormat(Qt::PlainText);
  availabilityRow->addWidget(_availabilityIcon);
  availabilityRow->addWidget(_availabilityText, 1);
  form->addWidget(_availability);
  _suggestionBox = new QWidget(card);
  _suggestionLayout = new QVBoxLayout(_suggestionBox);
  _suggestionLayout->setContentsMargins(4, 0, 0, 0);
  _suggestionLayout->setSpacing(0);
  form->addWidget(_suggestionBox);
  _name = new AccountField(QStringLiteral("Full Name"), AuthFormRules::kNameLimit, card);
  form->addWidget(_name);
  _email = new AccountField(QStringLiteral("Email"), AuthFormRules::kEmailLimit, card);
  form->addWidget(_email);
  _mobile = new AccountField(QStringLiteral("Mobile (10 digit)"), AuthFormRules::kMobileLimit, card);
  // The validator refuses anything but digits, typed or pasted; the input hint below merely
  // suggests a keyboard. Length is left to mobileError and the field's limit.
  _mobile->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _mobile));
  _mobile->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  form->addWidget(_mobile);
  _password = new AccountField(QStringLiteral("Password"), AuthFormRules::kPasswordLimit, card);
  _password->edit()->setEchoMode(QLineEdit::Password);
  QAction* eye = _password->edit()->addAction(Theme::icon(QStringLiteral("visibility_off"), Theme::nearBlack(), 20),
                                              QLineEdit::TrailingPosition);
  eye->setToolTip(QStringLiteral("Show password"));
  // Here shown is the state after the click: if the field was masked until now, the text becomes
  // readable and the icon and tooltip follow.
  connect(eye, &QAction::triggered, this, [this, eye] {
    const bool shown = _password->edit()->echoMode() == QLineEdit::Password;
    _password->edit()->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    eye->setIcon(Theme::icon(shown ? QStringLiteral("visibility") : QStringLiteral("visibility_off"), Theme::nearBlack(), 20));
    eye->setToolTip(shown ? QStringLiteral("Hide password") : QStringLiteral("Show password"));
  });
  form->addWidget(_password);
  _forgot = linkButton(QStringLiteral("Forgot Password?"), card);
  form->addWidget(_forgot, 0, Qt::AlignRight);

  _submit = new QPushButton(card);
  _submit->setMinimumHeight(44);
  _submit->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border-radius: 10px; font-weight: bold; }"
                                        "QPushButton:disabled { background: %2; }")
                             .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::TrackOff))));
  form->addWidget(_submit);
  _mode = linkButton(QString(), card);
  form->addWidget(_mode, 0, Qt::AlignCenter);
  _google = new QPushButton(QStringLiteral("Continue with Google"), card);
  _google->setIcon(Theme::icon(QStringLiteral("account_circle"), Theme::brand(), 20));
  _google->setMinimumHeight(44);
  _google->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: 1px solid %1; border-radius: 10px; }")
                             .arg(Theme::css(Theme::color(Theme::Role::Outline))));
  form->addWidget(_google);
  form->addStretch(1);

  _checkTimer.setSingleShot(true);
  _checkTimer.setInterval(AuthFormRules::kAvailabilityDelayMs);
  connect(&_checkTimer, &QTimer::timeout, this, [this] { checkAvailability(_userId->text()); });

  // textEdited reports the user's typing alone, while the textChanged connections below also react
  // to text set by the program. onEmailEdited depends on that difference.
  connect(_userId->edit(), &QLineEdit::textEdited, this, &AuthScreen::onUserIdEdited);
  connect(_name->edit(), &QLineEdit::textChanged, this,
          [this](const QString& text) { _name->setError(AuthFormRules::nameError(text)); });
  connect(_email->edit(), &QLineEdit::textChanged, this, &AuthScreen::onEmailEdited);
  connect(_mobile->edit(), &QLineEdit::textChanged, this,
          [this](const QString& text) { _mobile->setError(AuthFormRules::mobileError(text)); });
  // Any change to the password withdraws the mark left by a failed login, and with it the link for
  // a forgotten password.
  connect(_password->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    setWrongPassword(false);
    _password->setError(AuthFormRules::passwordError(text));
  });
  // The returned task is dropped and the coroutine carries on by itself, so nothing ties its life
  // to this screen.
  connect(_submit, &QPushButton::clicked, this, [this] { submit(); });
  // Enter goes through the button, so it does nothing while the button is disabled during a
  // request.
  connect(_password->edit(), &QLineEdit::returnPressed, _submit, &QPushButton::click);
  connect(_mode, &QPushButton::clicked, this, [this] { setLoginMode(!_loginMode); });
  connect(_google, &QPushButton::clicked, this, [this] { signInWithGoogle(); });
  connect(_forgot, &QPushButton::clicked, this, [this] {
    _shell.navigator.push(new ForgotPasswordScreen(_shell, _email->text().trimmed()));
  });

  // Comes last because it sets texts and visibility on widgets created above. The form opens in
  // login mode with no wrong-password mark.
  setLoginMode(true);
  setWrongPassword(false);
}

// Buttons passed to deleteLater stay children until the event loop runs, so right after a refresh
// this list can still hold the old ones.
QList<QPushButton*> AuthScreen::suggestionButtons() const { return _suggestionBox->findChildren<QPushButton*>(); }

// The suffix comes from the settings, with a default, and is handed to the refusal rules for both
// login and sign-up.
QString AuthScreen::emailSuffix() const {
  return _shell.context.settings().text("accountEmailSuffix", QStringLiteral("@gmail.com"));
}

// Entries are hidden, not cleared, so switching back and forth keeps what was typed. Email and
// password serve both modes.
void AuthScreen::setLoginMode(bool login) {
  _loginMode = login;
  _title->setText(login ? QStringLiteral("Welcome Back") : QStringLiteral("Create Account"));
  _subtitle->setText(login ? QStringLiteral("Login to continue") : QStringLiteral("Create your account to get started"));
  _userId->setVisible(!login);
  _name->setVisible(!login);
  _mobile->setVisible(!login);
  _submit->setText(login ? QStringLiteral("Login") : QStringLiteral("Sign Up"));
  _submit->setAccessibleName(_submit->text());
  _mode->setText(login ? QStringLiteral("New user? Sign up") : QStringLiteral("Already have account? Login"));
  // Must follow the change of _loginMode, since the availability block and the suggestions show in
  // sign-up mode alone.
  showAvailability();
}

void AuthScreen::onUserIdEdited(const QString& text) {
  _userId->setError(AuthFormRules::userIdError(text));
  // A space makes the ID unacceptable without asking the service, and suggestions for the earlier
  // text no longer apply.
  if (text.contains(QLatin1Char(' '))) {
    _available = false;
    _suggestions.clear();
    _checking = false;
  } else {
    // Every keystroke restarts the wait, so a request goes out after a pause in typing and not
    // once per letter. The reset makes the answer unknown, neither free nor taken.
    _checkTimer.stop();
    _checking = true;
    _available.reset();
    _checkTimer.start();
  }
  showAvailability();
}

// Setting the text calls this method again from inside setText, and that inner call sets the error
// line, so the outer one just returns. It ends because normalising must leave an already normal
// text unchanged; a rule without that property would recurse without end.
void AuthScreen::onEmailEdited(const QString& text) {
  const QString normal = AuthFormRules::normalisedEmail(text);
  if (normal != text) {
    _email->edit()->setText(normal);  // comes back here with the normal text
    // Replacing the text moves the cursor, so it is put at the end, where typing usually
    // continues.
    _email->edit()->setCursorPosition(normal.size());
    return;
  }
  _email->setError(AuthFormRules::emailError(text));
}

void AuthScreen::showAvailability() {
  const bool space = _userId->text().contains(QLatin1Char(' '));
  const Theme::Role good = Theme::Role::Brand, bad = Theme::Role::Error;
  auto show = [this](const QString& icon, Theme::Role role, const QString& text) {
    _availabilityIcon->setPixmap(Theme::icon(icon, Theme::color(role), 16).pixmap(16, 16));
    _availabilityText->setText(text);
    _availabilityText->setAccessibleName(text);
    _availabilityText->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(role))));
  };
  bool visible = true;
  // The order matters: a running check comes first, and a space is tested before the answer
  // because onUserIdEdited also sets _available to false for it, which would otherwise read as
  // "Already taken".
  if (_checking) show(QStringLiteral("hourglass_top"), good, QStringLiteral("Checking..."));
  else if (space) show(QStringLiteral("error"), bad, QStringLiteral("Space not allowed"));
  else if (_available) show(*_available ? QStringLiteral("check_circle") : QStringLiteral("error"), *_available ? good : bad,
                            *_available ? QStringLiteral("Available") : QStringLiteral("Already taken"));
  else visible = false;
  _availability->setVisible(!_loginMode && visible);

  // Has to run before new buttons are added, as suggestionButtons() would find those as well.
  for (QPushButton* old : suggestionButtons()) old->deleteLater();
  // True when the answer is known and negative. Testing !_available instead would also match an
  // answer that is still unknown.
  const bool offer = !_loginMode && _available == false;
  _suggestionBox->setVisible(offer && !_suggestions.isEmpty());
  if (!offer) return;
  for (const QString& suggestion : _suggestions) {
    auto* button = linkButton(QStringLiteral("👉 ") + suggestion, _suggestionBox);
    button->setAccessibleName(suggestion);
    connect(button, &QPushButton::clicked, this, [this, suggestion] {
      _userId->edit()->setText(suggestion);  // setText is not an edit: no new check
      _userId->setError(AuthFormRules::userIdError(suggestion));
    });
    _suggestionLayout->addWidget(button);
  }
}

// Takes the ID by value: the coroutine outlives the call that started it, and a reference could
// dangle after the first wait.
QCoro::Task<> AuthScreen::checkAvailability(QString userId) {
  // Too short to ask about: the check ends without a request, and with no answer set the block
  // disappears.
  if (userId.size() < AuthFormRules::kUserIdMinimum) {
    _checking = false;
    showAvailability();
    co_return;
  }
  QPointer<AuthScreen> self(this);
  // Taken before the first wait, so the second request does not reach through a screen that may be
  // gone.
  AuthService& auth = _shell.context.auth();
  try {
    const bool available = co_await auth.isUserIdAvailable(userId);
    QStringList suggestions;
    if (!available) suggestions = co_await auth.suggestUserIds(userId);
    // The pointer is tested first, as reading _userId needs a living screen. If "ravi" was asked
    // and the field holds "ravi1" when the answer arrives, the answer is dropped and the check for
    // "ravi1" decides.
    if (!self || _userId->text() != userId) co_return;  // an answer for a text no longer typed
    _available = available;
    _suggestions = suggestions;
    _checking = false;
    showAvailability();
  } catch (const std::exception&) {
    // Not reported: the block keeps "Checking..." until the next edit.
  }
}

// When loading ends, the label is chosen again from the current mode.
void AuthScreen::setLoading(bool loading) {
  _loading = loading;
  _submit->setEnabled(!loading);
  _submit->setText(loading ? QStringLiteral("Please wait...") : (_loginMode ? QStringLiteral("Login") : QStringLiteral("Sign Up")));
}

void AuthScreen::setGoogleLoading(bool loading) {
  _googleLoading = loading;
  _google->setEnabled(!loading);
  _google->setText(loading ? QStringLiteral("Loading Please wait...") : QStringLiteral("Continue with Google"));
}

// The red border and the link for a forgotten password appear and vanish together, so the link is
// offered just after a wrong password.
void AuthScreen::setWrongPassword(bool wrong) {
  _wrongPassword = wrong;
  _password->setMarkedWrong(wrong);
  _forgot->setVisible(wrong);
}

void AuthScreen::showError(const QString& text) {
  _shell.overlays.showSnackBar(text, Theme::color(Theme::Role::Error));
}

QCoro::Task<> AuthScreen::submit() {
  // Guards against a second request while one is under way, even if the call does not come from
  // the button.
  if (_loading) co_return;
  // Trimmed copies are what gets sent, while the rules below judge the text as typed. Being
  // copies, they also stay the same if the fields change during the wait.
  const QString email = _email->text().trimmed();
  const QString password = _password->text().trimmed();
  if (!_loginMode) {
    AuthFormRules::SignUpEntries entries{_userId->text(), _name->text(), _email->text(), _mobile->text(), _password->text(),
                                         false};
    // Each optional counts as true when its error line is showing, so one standing error is enough
    // to set the flag.
    entries.anyErrorLine = _userId->error() || _name->error() || _email->error() || _mobile->error() || _password->error();
    if (auto refusal = AuthFormRules::signUpRefusal(entries, emailSuffix())) {
      _shell.overlays.showSnackBar(*refusal);
      co_return;
    }
  } else if (auto refusal = AuthFormRules::loginRefusal(_email->text(), _password->text(), emailSuffix())) {
    _shell.overlays.showSnackBar(*refusal);
    co_return;
  }

  setLoading(true);
  QPointer<AuthScreen> self(this);
  // The copy lives in the coroutine, so the services and the navigator can be reached after the
  // screen is gone.
  Shell shell = _shell;
  std::exception_ptr failure;
  try {
    nlohmann::json answer;
    if (_loginMode) answer = co_await shell.context.auth().login(email, password);
    else
      answer = co_await shell.context.auth().signup(email, _mobile->text(), _name->text().trimmed(), password,
                                                    _userId->text().trimmed());
    // Success must be the JSON value true: a missing key, the text "true" or the number 1 is a
    // refusal. The object test comes first because value() throws on other JSON types. The
    // refusal's text becomes the exception, which the code after the catch examines.
    if (!answer.is_object() || answer.value("success", nlohmann::json()) != true)
      throw std::runtime_error(AuthFormRules::answerText(answer).toStdString());
    // Stored whether or not the screen still exists, so a login completed after leaving it still
    // counts; just the move to the profile needs the screen.
    co_await shell.context.accountSession().store(answer, false);
    if (self) shell.navigator.replace(new ProfileScreen(shell, false));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // Everything from here on uses members, so a destroyed screen ends the coroutine silently.
  if (!self) co_return;
  const QString text = failureTextWithoutPrefix(failure);
  // This one text marks the password field and reveals the link; other failures go to a snack bar.
  if (text == QLatin1String("INVALID_PASSWORD")) setWrongPassword(true);
  else showError(text);
  // Enables the button again for another try. The success path returns earlier, since the screen
  // is being replaced.
  setLoading(false);
}

// Follows the same pattern as submit, but with its own loading flag and button, and without the
// form's entries or their rules.
QCoro::Task<> AuthScreen::signInWithGoogle() {
  if (_googleLoading) co_return;
  setGoogleLoading(true);
  QPointer<AuthScreen> self(this);
  Shell shell = _shell;
  std::exception_ptr failure;
  try {
    auto* window = shell.context.plugins().get<terrawick::plugins::WebviewWindow>();
    // Held in the coroutine's own frame, so it stays alive while run() waits for the user.
    GoogleSignIn google(shell.context.http(), GoogleSignIn::Provider::fromSettings(shell.context.settings()), window);
    const GoogleSignIn::Identity identity = co_await google.run();
    const nlohmann::json answer =
        co_await shell.context.auth().googleLogin(identity.email, identity.name, identity.accessToken);
    co_await shell.context.accountSession().store(answer, true);
    if (self) shell.navigator.replace(new ProfileScreen(shell, false));
    co_return;
  } catch (...) {
    failure = std::current_exception();
  }
  // Checked before showError and setGoogleLoading, which both use members of the screen.
  if (!self) co_return;
  showError(failureTextWithoutPrefix(failure));
  setGoogleLoading(false);
}

}  // namespace zemlora
