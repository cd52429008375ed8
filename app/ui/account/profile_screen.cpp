/*
 * Builds the signed-in user's page as a column of cards and runs the e-mail code check and the
 * logout from it. The constructor creates the widgets; loadLocalData() then fills them from the
 * preference store and runs again after a saved edit, a closed work screen or a successful check.
 * Verify leads through verifyTapped() to a dialog whose buttons start verifyCode() and resend().
 * These coroutines share the busy flags and _resendTime, which refreshDialog() turns into texts
 * and button states. After an await, a QPointer tells whether the screen still exists.
 */
#include "ui/account/profile_screen.h"

#include "ui/account/account_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/account/account_session.h"
#include "core/account/auth_error.h"
#include "core/account/auth_service.h"
#include "core/app/app_context.h"
#include "platform/preference_store.h"
#include "ui/account/edit_profile_screen.h"
#include "ui/home/home_screen.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"
#include "ui/work/work_screen.h"

namespace zemlora {

namespace {

// Returns the card and hands its layout back through body, which must not be null; the layout
// belongs to the card. An empty title leaves out the heading, as in the first card of the page.
QFrame* sectionCard(const QString& title, QVBoxLayout** body, QWidget* parent) {
  auto* card = new QFrame(parent);
  card->setObjectName(QStringLiteral("profileCard"));
  // The rule is tied to the object name because QLabel is itself a QFrame: a bare QFrame rule
  // would draw the border around the labels inside the card too.
  card->setStyleSheet(QStringLiteral("QFrame#profileCard { background: %1; border: 1px solid %2; border-radius: 14px; }")
                          .arg(Theme::css(Theme::color(Theme::Role::Surface)), Theme::css(Theme::brand())));
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(16, 12, 16, 12);
  if (!title.isEmpty()) {
    auto* heading = new QLabel(title, card);
    heading->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::css(Theme::brand())));
    layout->addWidget(heading);
  }
  *body = layout;
  return card;
}

QLabel* iconLabel(const QString& name, const QColor& color, int size = 20) {
  auto* label = new QLabel;
  label->setPixmap(Theme::icon(name, color, size).pixmap(size, size));
  return label;
}

// Stored names and bios are shown letter for letter. By default a QLabel detects rich text by
// itself, so a name with HTML tags in it would be rendered instead of shown.
QLabel* plain(const QString& text = {}) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

// A value above its label.
QWidget* statItem(QLabel** value, const QString& label) {
  // The value label goes back to the caller through the pointer, so that loadLocalData() can set
  // its number later; the caption stays fixed.
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  *value = plain();
  (*value)->setAlignment(Qt::AlignCenter);
  (*value)->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 16px;"));
  auto* caption = plain(label);
  caption->setAlignment(Qt::AlignCenter);
  caption->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  layout->addWidget(*value);
  layout->addWidget(caption);
  return box;
}

// Gives a square pixmap that is transparent outside the ring. A null image is allowed and yields a
// person icon on a plain background.
QPixmap roundPhoto(const QImage& image, int size) {
  QPixmap result(size, size);
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addEllipse(QRectF(3, 3, size - 6, size - 6));
  painter.setPen(QPen(Theme::brand(), 3));
  // The pen is 3 wide and centred on this ellipse, so the ring covers the outermost 3 pixels and
  // the clip circle begins right inside it.
  painter.drawEllipse(QRectF(1.5, 1.5, size - 3, size - 3));
  // Set only after the ring is drawn, because the clip would cut the ring away.
  painter.setClipPath(clip);
  if (!image.isNull()) {
    painter.drawImage(QRectF(3, 3, size - 6, size - 6),
                      image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  } else {
    painter.fillRect(QRectF(0, 0, size, size), Theme::color(Theme::Role::SectionBackground));
    // At size 104 the icon is 52 wide and starts at 26, which leaves 26 on both sides.
    painter.drawPixmap(size / 4, size / 4, Theme::icon(QStringLiteral("person"), Theme::brand(), size / 2).pixmap(size / 2));
  }
  return result;
}

QPushButton* outlined(const QString& text) {
  auto* button = new QPushButton(text);
  button->setMinimumHeight(40);
  button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; padding: 4px 12px; color: %1; }"
                                       "QPushButton:disabled { color: %2; border-color: %2; }")
                            .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::FaintText))));
  return button;
}

}  // namespace

// The layout comes first and loadLocalData() last, since that method writes to the labels without
// a null check and so needs them all to exist.
ProfileScreen::ProfileScreen(Shell shell, bool showBack, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("profileScreen"));
  // Pushed over a screen, or put in place of the top one: a screen stays below, so there is a way back.
  QWidget* page = buildAccountPage(this, shell, QStringLiteral("My Profile"), showBack || shell.navigator.count() > 0);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(16, 16, 16, 16);
  column->setSpacing(14);

  // Reused from card to card: sectionCard() points it at the new card's layout, so the rows of one
  // card must be added before the next card is made.
  QVBoxLayout* body = nullptr;
  column->addWidget(sectionCard({}, &body, page));
  _photo = new QLabel;
  _photo->setAlignment(Qt::AlignCenter);
  _userId = plain();
  _userId->setAlignment(Qt::AlignCenter);
  _userId->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  _name = plain();
  _name->setAlignment(Qt::AlignCenter);
  _name->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 20px;"));
  auto* stats = new QHBoxLayout;
  stats->addWidget(statItem(&_completed, QStringLiteral("Work Done")));
  stats->addWidget(statItem(&_active, QStringLiteral("Active Work")));
  stats->addWidget(statItem(&_earnings, QStringLiteral("Earning")));
  auto* expert = plain(QStringLiteral("🏆 Land Expert"));
  expert->setAlignment(Qt::AlignCenter);
  expert->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  _bio = plain();
  _bio->setAlignment(Qt::AlignCenter);
  auto* edit = outlined(QStringLiteral("Edit Profile"));
  connect(edit, &QPushButton::clicked, this, [this] {
    auto* editor = new EditProfileScreen(_shell);
    // The editor announces a save, and the labels are then read again from the store.
    connect(editor, &EditProfileScreen::saved, this, &ProfileScreen::loadLocalData);
    _shell.navigator.push(editor);
  });
  for (QWidget* widget : {static_cast<QWidget*>(_photo), static_cast<QWidget*>(_userId), static_cast<QWidget*>(_name)})
    body->addWidget(widget);
  body->addLayout(stats);
  body->addWidget(expert);
  body->addWidget(_bio);
  body->addWidget(edit);

  auto* banner = new QPushButton(QStringLiteral("My Survey Work Manager"), page);
  banner->setObjectName(QStringLiteral("workBanner"));
  banner->setIcon(Theme::icon(QStringLiteral("work"), Qt::white, 28));
  banner->setIconSize(QSize(28, 28));
  banner->setMinimumHeight(64);
  banner->setCursor(Qt::PointingHandCursor);
  banner->setStyleSheet(QStringLiteral("QPushButton#workBanner { color: white; font-weight: bold; font-size: 16px; text-align: left;"
                                       " padding-left: 16px; border-radius: 14px; background: qlineargradient(x1:0, y1:0, x2:1,"
                                       " y2:0, stop:0 %1, stop:1 %2); }")
                            .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::BrandGradientEnd))));
  connect(banner, &QPushButton::clicked, this, [this] {
    auto* screen = new WorkScreen(_shell);
    // The statistics come from the cached work records, so they are read again once the work
    // screen is gone. With this screen as the receiver, Qt drops the connection if the profile is
    // destroyed first.
    connect(screen, &QObject::destroyed, this, &ProfileScreen::loadLocalData);
    _shell.navigator.push(screen);
  });
  column->addWidget(banner);

  column->addWidget(sectionCard(QStringLiteral("Contact Info 📞"), &body, page));
  auto* mailRow = new QHBoxLayout;
  _email = plain();
  _verify = new QPushButton(QStringLiteral("Verify"));
  _verify->setFlat(true);
  _verify->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::css(Theme::brand())));
  _verified = iconLabel(QStringLiteral("verified"), Theme::brand());
  _verified->setAccessibleName(QStringLiteral("Verified"));
  // The returned task is dropped and the coroutine runs on by itself, possibly past the life of
  // this screen; that is why it checks a QPointer after waiting.
  connect(_verify, &QPushButton::clicked, this, [this] { verifyTapped(); });
  mailRow->addWidget(iconLabel(QStringLiteral("mail"), Theme::brand()));
  mailRow->addWidget(_email, 1);
  mailRow->addWidget(_verify);
  mailRow->addWidget(_verified);
  body->addLayout(mailRow);
  auto* phoneRow = new QHBoxLayout;
  _mobile = plain();
  phoneRow->addWidget(iconLabel(QStringLiteral("phone"), Theme::brand()));
  phoneRow->addWidget(_mobile, 1);
  body->addLayout(phoneRow);

  column->addWidget(sectionCard(QStringLiteral("Vazu Dovur Uruvuz 🔒"), &body, page));
  const std::pair<const char*, const char*> lockerEntries[] = {
      {"folder", "My Documents"}, {"straighten", "My Measurements"}, {"history", "History"}};
  for (const auto& [icon, text] : lockerEntries) {
    auto* row = new QHBoxLayout;
    row->addWidget(iconLabel(QString::fromUtf8(icon), Theme::brand()));
    row->addWidget(plain(QString::fromUtf8(text)), 1);
    body->addLayout(row);
  }

  column->addWidget(sectionCard(QStringLiteral("Account"), &body, page));
  _logout = new QPushButton(Theme::icon(QStringLiteral("logout"), Theme::color(Theme::Role::Error), 20), QStringLiteral("Logout"));
  _logout->setFlat(true);
  _logout->setStyleSheet(QStringLiteral("QPushButton { color: %1; text-align: left; font-weight: bold; }")
                             .arg(Theme::css(Theme::color(Theme::Role::Error))));
  connect(_logout, &QPushButton::clicked, this, [this] { logout(); });
  body->addWidget(_logout);
  column->addStretch(1);

  _countdown.setInterval(1000);
  // A tick only redraws the dialog and stops the timer at zero. The seconds are worked out from
  // _resendTime instead of being counted down, so late ticks add no error.
  connect(&_countdown, &QTimer::timeout, this, [this] {
    if (remainingSeconds() == 0) _countdown.stop();
    refreshDialog();
  });
  loadLocalData();
}

// Whole seconds until another code may be requested, cut down and not rounded: 59,999 ms gives 59
// and 999 ms already gives 0. Before the first code _resendTime is invalid, which also counts as
// no wait, and a time in the past is held at 0.
int ProfileScreen::remainingSeconds() const {
  if (!_resendTime.isValid()) return 0;
  return static_cast<int>(std::max<qint64>(0, QDateTime::currentDateTime().msecsTo(_resendTime) / 1000));
}

void ProfileScreen::loadLocalData() {
  platform::PreferenceStore& prefs = _shell.context.preferences();
  if (auto cache = prefs.getString(QStringLiteral("works_cache"))) {
    try {
      _stats = ProfileStats::fromWorksCache(*cache);
    } catch (const std::exception&) {
      // A damaged cache leaves the statistics as they were; the profile itself still shows.
    }
  }
  // A missing key and an empty text become the same empty string, so both lead to the fallback
  // texts below, such as "@user" for the user id.
  auto text = [&prefs](const char* key) { return prefs.getString(QString::fromUtf8(key)).value_or(QString()); };
  const QString image = text("profile_image");
  // The photo is kept as base64 text. Data that is no readable image gives a null QImage, just as
  // having no photo does, and roundPhoto() then draws the icon.
  _photo->setPixmap(roundPhoto(image.isEmpty() ? QImage() : QImage::fromData(QByteArray::fromBase64(image.toLatin1())), 104));
  const QString userId = text("user_id");
  _userId->setText(QStringLiteral("@") + (userId.isEmpty() ? QStringLiteral("user") : userId));
  const QString name = text("name");
  _name->setText(name.isEmpty() ? QStringLiteral("Your Name") : name);
  _completed->setText(QString::number(_stats.completed));
  _active->setText(QString::number(_stats.active));
  _earnings->setText(_stats.earningsText());
  const QString bio = text("bio");
  _bio->setText(bio.isEmpty() ? QStringLiteral("No bio yet") : bio);
  const QString email = text("email");
  _email->setText(email.isEmpty() ? QStringLiteral("No email") : email);
  const QString mobile = text("mobile");
  _mobile->setText(mobile.isEmpty() ? QStringLiteral("No mobile") : mobile);
  const bool verified = prefs.getBool(QStringLiteral("email_verified")).value_or(false);
  // Exactly one of the button and the mark is meant to show. A missing key counts as not verified.
  _verify->setVisible(!verified);
  _verified->setVisible(verified);
}

// Sets the end time before the refresh, which reads it. After the first send there may be no
// dialog yet, and the refresh then does nothing; after a resend it switches the open dialog to the
// waiting text.
void ProfileScreen::startCountdown() {
  _resendTime = QDateTime::currentDateTime().addSecs(kCodeWaitSeconds);
  _countdown.start();
  refreshDialog();
}

// Sends a code only when no wait is running: with 40 seconds left, a tap just opens the dialog for
// the code already sent. A failed send shows its message, opens no dialog and starts no wait, so
// the user can tap again at once.
QCoro::Task<> ProfileScreen::verifyTapped() {
  if (_sending) co_return;
  // Taken before the await, while the screen surely exists; it turns null when the screen is
  // destroyed.
  QPointer<ProfileScreen> self(this);
  if (remainingSeconds() < 1) {
    _sending = true;
    _verify->setEnabled(false);
    AuthService& auth = _shell.context.auth();
    std::exception_ptr failure;
    try {
      co_await auth.sendEmailOTP();
    } catch (...) {
      // Kept for later because reporting it uses _shell, a member, which may be touched only after
      // the check of self.
      failure = std::current_exception();
    }
    if (!self) co_return;
    _sending = false;
    _verify->setEnabled(true);
    if (failure) {
      _shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
      co_return;
    }
    startCountdown();
  }
  openCodeDialog();
}

// Creates new input widgets for this opening and points the members at them. Those raw pointers
// belong to this one dialog, so other code should reach them only while _dialog is set, as
// refreshDialog() does.
void ProfileScreen::openCodeDialog() {
  auto* content = new QWidget;
  content->setMinimumWidth(340);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(20, 18, 20, 18);
  layout->setSpacing(12);
  auto* title = plain(QStringLiteral("Verify Email OTP"));
  title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 18px;"));
  _code = new QLineEdit;
  _code->setPlaceholderText(QStringLiteral("Enter OTP"));
  _code->setAccessibleName(QStringLiteral("Enter OTP"));
  _code->setInputMethodHints(Qt::ImhDigitsOnly);
  _dialogVerify = outlined(QStringLiteral("Verify"));
  _retry = plain();
  _retry->setAlignment(Qt::AlignCenter);
  _resend = new QPushButton(QStringLiteral("Resend"));
  _resend->setFlat(true);
  _resend->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(Theme::css(Theme::brand())));
  auto* resendRow = new QHBoxLayout;
  resendRow->addStretch(1);
  resendRow->addWidget(_retry);
  resendRow->addWidget(_resend);
  resendRow->addStretch(1);
  layout->addWidget(title);
  layout->addWidget(_code);
  layout->addWidget(_dialogVerify);
  layout->addLayout(resendRow);
  connect(_dialogVerify, &QPushButton::clicked, this, [this] { verifyCode(_code->text().trimmed()); });
  // Enter goes through the button, so it does nothing while the button is disabled during a
  // running check.
  connect(_code, &QLineEdit::returnPressed, _dialogVerify, &QPushButton::click);
  connect(_resend, &QPushButton::clicked, this, [this] { resend(); });
  // The flags describe the dialog on screen, so a new one starts with both buttons free.
  _verifying = false;
  _resending = false;
  // Must be set before the refresh, which returns at once when there is no dialog.
  _dialog = _shell.overlays.showDialog(content, true);
  refreshDialog();
}

// The one place that turns the flags and the remaining time into what the dialog shows. The timer
// and the coroutines may call it at any time, also with no dialog open.
void ProfileScreen::refreshDialog() {
  if (!_dialog) return;
  const int seconds = remainingSeconds();
  _dialogVerify->setEnabled(!_verifying);
  _dialogVerify->setText(_verifying ? QStringLiteral("Verifying...") : QStringLiteral("Verify"));
  _retry->setText(seconds > 0 ? QStringLiteral("Retry after %1 s").arg(seconds) : QStringLiteral("Didn't receive OTP?"));
  // Resend is hidden, not just disabled, during the wait; the text beside it then shows the
  // seconds left.
  _resend->setVisible(seconds == 0);
  _resend->setEnabled(!_resending);
}

// The code is taken by value so that it lives in the coroutine frame; a reference to the trimmed
// temporary would dangle after the first suspension.
QCoro::Task<> ProfileScreen::verifyCode(QString code) {
  if (_verifying) co_return;
  if (code.isEmpty()) {
    _shell.overlays.showSnackBar(QStringLiteral("Please enter OTP"));
    co_return;
  }
  // Set before the await, so a second press during the check returns at the top.
  _verifying = true;
  refreshDialog();
  QPointer<ProfileScreen> self(this);
  AuthService& auth = _shell.context.auth();
  bool ok = true;
  try {
    co_await auth.verifyEmailOTP(code);
  } catch (const std::exception&) {
    ok = false;
  }
  if (!self) co_return;
  _verifying = false;
  if (!ok) {
    _shell.overlays.showSnackBar(QStringLiteral("Invalid OTP"), Theme::color(Theme::Role::Error));
    refreshDialog();
    co_return;
  }
  // Stored before loadLocalData() below, which reads this key to swap the Verify button for the
  // mark.
  _shell.context.preferences().setBool(QStringLiteral("email_verified"), true);
  _countdown.stop();
  // The user may have closed the dialog during the wait, and the QPointer is then null.
  if (_dialog) _dialog->close();
  _dialog = nullptr;
  loadLocalData();
}

// Leaves the dialog open and sends a new code. Only a successful send starts another wait; after a
// failure the button is free again right away.
QCoro::Task<> ProfileScreen::resend() {
  if (_resending) co_return;
  _resending = true;
  refreshDialog();
  QPointer<ProfileScreen> self(this);
  AuthService& auth = _shell.context.auth();
  std::exception_ptr failure;
  try {
    co_await auth.sendEmailOTP();
  } catch (...) {
    failure = std::current_exception();
  }
  if (!self) co_return;
  _resending = false;
  if (failure) {
    _shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
  } else {
    _shell.overlays.showSnackBar(QStringLiteral("OTP sent again"));
    startCountdown();
  }
  // Needed on the failure path, where startCountdown() has not refreshed the dialog and Resend
  // would stay disabled.
  refreshDialog();
}

// Goes on to the home screen even if signing out reports an error. The button stays disabled, as
// this screen is about to be replaced.
QCoro::Task<> ProfileScreen::logout() {
  _logout->setEnabled(false);
  QPointer<ProfileScreen> self(this);
  // A copy in the coroutine frame, so a failure can still be reported after this screen is
  // destroyed, when _shell is gone.
  Shell shell = _shell;
  std::exception_ptr failure;
  try {
    co_await shell.context.accountSession().signOut();
  } catch (...) {
    failure = std::current_exception();
  }
  // The session keys are gone even when the credential store could not drop the token.
  if (failure) shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
  if (!self) co_return;
  // The predicate is false for whatever screen it is asked about, so none is accepted as the place
  // to stop removing.
  shell.navigator.pushAndRemoveUntil(new HomeScreen(shell), [](QWidget*) { return false; });
}

}  // namespace zemlora
