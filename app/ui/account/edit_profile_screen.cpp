/*
 * Lets the user edit a stored profile and sends it to the server. The form is filled from the
 * preference store, change handlers correct or flag the input as it is typed, and the photo is
 * kept as base64 text until it is submitted. An accepted update is written back to the same store
 * keys, after which the screen announces it and closes. The coroutines for picking a photo and for
 * saving can outlive the screen, so they work from local copies and check that it still exists
 * before touching its widgets.
 */
#include "ui/account/edit_profile_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/account/auth_error.h"
#include "core/account/auth_service.h"
#include "core/account/profile_edit_rules.h"
#include "core/app/app_context.h"
#include "platform/preference_store.h"
#include "terrawick/plugins/file_selector.h"
#include "ui/account/account_field.h"
#include "ui/account/account_page.h"
#include "ui/account/photo_compressor.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/theme.h"
#include "ui/shell/navigator.h"
#include "ui/shell/overlay_host.h"

namespace zemlora {

namespace {

// Paints into a transparent square through a circular clip, so the corners stay see-through. At
// size 110 the circle spans 2 to 108, which leaves a 2 pixel margin for the smoothed edge. A null
// image, which is also what undecodable data gives, gets a filled circle with a camera icon.
QPixmap avatarPixmap(const QImage& image, int size) {
  QPixmap result(size, size);
  result.fill(Qt::transparent);
  QPainter painter(&result);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addEllipse(QRectF(2, 2, size - 4, size - 4));
  painter.setClipPath(clip);
  if (image.isNull()) {
    painter.fillRect(QRectF(0, 0, size, size), Theme::color(Theme::Role::SectionBackground));
    // Integer division gives a 36 pixel icon at (36, 36) for size 110, close enough to the centre.
    painter.drawPixmap(size / 3, size / 3, Theme::icon(QStringLiteral("photo_camera"), Theme::brand(), size / 3).pixmap(size / 3));
  } else {
    painter.drawImage(QRectF(0, 0, size, size), image.scaled(size, size, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
  }
  return result;
}

}  // namespace

EditProfileScreen::EditProfileScreen(Shell shell, QWidget* parent) : QWidget(parent), _shell(shell) {
  setObjectName(QStringLiteral("editProfileScreen"));
  QWidget* page = buildAccountPage(this, shell, QStringLiteral("Edit Profile"), true);
  QFrame* card = addCentredCard(page, QStringLiteral("editCard"), 480, Qt::AlignTop);
  auto* form = new QVBoxLayout(card);
  form->setContentsMargins(24, 20, 24, 20);
  form->setSpacing(10);

  _avatar = new QToolButton(card);
  _avatar->setIconSize(QSize(110, 110));
  _avatar->setAutoRaise(true);
  _avatar->setCursor(Qt::PointingHandCursor);
  _avatar->setAccessibleName(QStringLiteral("Choose a photo"));
  _avatar->setToolTip(QStringLiteral("Choose a photo"));
  connect(_avatar, &QToolButton::clicked, this, [this] { pickImage(); });
  form->addWidget(_avatar, 0, Qt::AlignCenter);

  _name = new AccountField(QStringLiteral("Name"), ProfileEditRules::kNameLimit, card);
  _email = new AccountField(QStringLiteral("Email"), ProfileEditRules::kEmailLimit, card);
  _mobile = new AccountField(QStringLiteral("Mobile"), ProfileEditRules::kMobileLimit, card);
  // The pattern also accepts an empty string, so the number can be cleared. The input hint below
  // only suggests a keypad to on-screen keyboards; the validator is what keeps other characters
  // from being typed.
  _mobile->edit()->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), _mobile));
  _mobile->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
  form->addWidget(_name);
  form->addWidget(_email);
  form->addWidget(_mobile);
  auto* bioLabel = new QLabel(QStringLiteral("Bio"), card);
  bioLabel->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  _bio = new QPlainTextEdit(card);
  _bio->setAccessibleName(QStringLiteral("Bio"));
  // Without this, Tab would insert a tab character and the keyboard could not move on to the next
  // control.
  _bio->setTabChangesFocus(true);
  _bio->setMinimumHeight(_bio->fontMetrics().lineSpacing() * 3 + 20);
  _bio->setStyleSheet(QStringLiteral("QPlainTextEdit { background: %1; border: 1px solid %2; border-radius: 10px; padding: 4px; }"
                                     "QPlainTextEdit:focus { border: 2px solid %3; }")
                          .arg(Theme::css(Theme::color(Theme::Role::SectionBackground)),
                               Theme::css(Theme::color(Theme::Role::FieldBorder)), Theme::css(Theme::brand())));
  auto* counter = new QLabel(card);
  counter->setAlignment(Qt::AlignRight);
  counter->setStyleSheet(QStringLiteral("color: %1;").arg(Theme::css(Theme::color(Theme::Role::MutedText))));
  form->addWidget(bioLabel);
  form->addWidget(_bio);
  form->addWidget(counter);
  _update = new QPushButton(QStringLiteral("Update Profile"), card);
  _update->setMinimumHeight(44);
  _update->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 10px; color: %1; }"
                                        "QPushButton:disabled { color: %2; border-color: %2; }")
                             .arg(Theme::css(Theme::brand()), Theme::css(Theme::color(Theme::Role::FaintText))));
  form->addWidget(_update);

  connect(_name->edit(), &QLineEdit::textChanged, this,
          [this](const QString& text) { _name->setError(ProfileEditRules::nameError(text)); });
  // Setting a replacement changes the text and so runs this handler again from inside setText().
  // The error is therefore settled by that inner run, not by this one. The rules must accept their
  // own replacement unchanged, or the two would keep calling each other. When `updatesError` is
  // false, the message already shown stays.
  connect(_email->edit(), &QLineEdit::textChanged, this, [this](const QString& text) {
    const auto edit = ProfileEditRules::emailEdit(text);
    if (edit.replacement) {
      _email->edit()->setText(*edit.replacement);
      _email->edit()->setCursorPosition(edit.replacement->size());
    } else if (edit.updatesError) {
      _email->setError(edit.error);
    }
  });
  connect(_mobile->edit(), &QLineEdit::textChanged, this,
          [this](const QString& text) { _mobile->setError(ProfileEditRules::mobileError(text)); });
  // The order matters: onBioChanged() may swap in corrected text with signals blocked, so no
  // second run would refresh the counter. Counting afterwards gives the length of what is really
  // in the box.
  connect(_bio, &QPlainTextEdit::textChanged, this, [this, counter] {
    onBioChanged();
    counter->setText(QStringLiteral("%1/%2").arg(_bio->toPlainText().size()).arg(ProfileEditRules::kBioLimit));
  });
  connect(_update, &QPushButton::clicked, this, [this] { update(); });
  // Comes after the connections so that stored values pass through the same checks as typed ones
  // and the bio counter gets filled. An empty stored value leaves an empty line edit unchanged, so
  // it raises no error message at opening.
  loadData();
}

// A missing key reads as an empty string. The user id has no field here; it is only remembered so
// that update() can send it back unchanged.
void EditProfileScreen::loadData() {
  platform::PreferenceStore& prefs = _shell.context.preferences();
  auto text = [&prefs](const char* key) { return prefs.getString(QString::fromUtf8(key)).value_or(QString()); };
  _userId = text("user_id");
  _email->edit()->setText(text("email"));
  _name->edit()->setText(text("name"));
  _mobile->edit()->setText(text("mobile"));
  _bio->setPlainText(text("bio"));
  _photoText = text("profile_image");
  _googleUser = prefs.getBool(QStringLiteral("is_google_user")).value_or(false);
  // A disabled field still returns its text, so update() checks and sends the address for Google
  // accounts too.
  _email->edit()->setEnabled(!_googleUser);
  showPhoto();
}

// Empty or undecodable photo text ends in a null image, for which avatarPixmap() draws the
// placeholder. The 110 must match the icon size set in the constructor.
void EditProfileScreen::showPhoto() {
  const QImage image = _photoText.isEmpty() ? QImage() : QImage::fromData(QByteArray::fromBase64(_photoText.toLatin1()));
  _avatar->setIcon(QIcon(avatarPixmap(image, 110)));
}

// Changes only this screen's copy; the store gets it after a successful update(). Base64 is plain
// ASCII, so the Latin-1 conversions here and in showPhoto() lose nothing. The text is a third
// longer than the data: 30,000 bytes become 40,000 characters.
void EditProfileScreen::setPhoto(const QByteArray& jpegBytes) {
  _photoText = QString::fromLatin1(jpegBytes.toBase64());
  showPhoto();
}

// An empty result from the rules means the text may stay, and returning early then leaves the
// cursor alone.
void EditProfileScreen::onBioChanged() {
  const auto edit = ProfileEditRules::bioEdit(_bio->toPlainText());
  if (!edit) return;
  // Replacing the text would otherwise emit textChanged and re-enter this method. Replacing it
  // also sends the cursor to the start, hence the move to the end so that typing can go on.
  const QSignalBlocker quiet(_bio);
  _bio->setPlainText(edit->text);
  _bio->moveCursor(QTextCursor::End);
  if (edit->tooManyLines) _shell.overlays.showSnackBar(QStringLiteral("Max 8 lines allowed"));
}

// The click handler drops the returned task, so nobody would see an exception that escaped; it is
// caught here and shown instead. `self` turns null if the screen is destroyed during a wait, and
// the copied `shell` is used for the message so that no member is needed.
QCoro::Task<> EditProfileScreen::pickImage() {
  QPointer<EditProfileScreen> self(this);
  Shell shell = _shell;
  try {
    auto& selector = shell.context.plugins().require<terrawick::plugins::FileSelector>();
    const QList<terrawick::plugins::FileTypeGroup> groups{
        {QStringLiteral("Images"),
         {"jpg", "jpeg", "png", "bmp", "webp", "gif", "tif", "tiff", "apng"}}};
    const std::optional<QString> path = co_await selector.openFile(groups);
    // No path or no compressed bytes ends quietly with the present photo kept. The screen is
    // checked after each wait, and nothing suspends between the last check and setPhoto(), so that
    // call still has a live object.
    if (!path || !self) co_return;
    const std::optional<QByteArray> bytes = co_await PhotoCompressor::compressInBackground(*path);
    if (!bytes || !self) co_return;
    setPhoto(*bytes);
  } catch (const std::exception& error) {
    // No file chooser on this build: say so rather than ignore the tap.
    if (self) shell.overlays.showSnackBar(QString::fromUtf8(error.what()), Theme::color(Theme::Role::Error));
  }
}

QCoro::Task<> EditProfileScreen::update() {
  if (_saving) co_return;
  const bool anyError = _name->error() || _email->error() || _mobile->error();
  // A refusal holds the message to show. It is handled before `_saving` is set, so the form stays
  // usable and nothing is sent.
  if (auto refusal = ProfileEditRules::refusal(_userId, _email->text(), _shell.context.settings().text(
                                                   "accountEmailSuffix", QStringLiteral("@gmail.com")), anyError)) {
    _shell.overlays.showSnackBar(*refusal);
    co_return;
  }
  _saving = true;
  _update->setEnabled(false);
  _update->setText(QStringLiteral("Updating Please Wait..."));
  QPointer<EditProfileScreen> self(this);
  Shell shell = _shell;
  // The fields stay editable while the request runs. These copies go both to the server and to the
  // store, so later typing cannot make the two differ.
  const QString name = _name->text(), mobile = _mobile->text(), email = _email->text(), userId = _userId;
  const QString bio = ProfileEditRules::cleanBio(_bio->toPlainText());
  const QString photo = _photoText;
  ProfileUpdate values;
  values.name = name;
  values.mobile = mobile;
  values.bio = bio;
  if (!photo.isEmpty()) values.profileImage = photo;
  values.email = email;
  values.newUserId = userId;
  std::exception_ptr failure;
  // Only the request is inside the try block, so an error while writing preferences is not
  // reported as a refused update.
  try {
    co_await shell.context.auth().updateProfile(values);
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure) {
    shell.overlays.showSnackBar(failureText(failure), Theme::color(Theme::Role::Error));
  } else {
    // Runs even if the screen has gone, because the server already has the new values and the
    // store must follow.
    platform::PreferenceStore& prefs = shell.context.preferences();
    prefs.setString(QStringLiteral("name"), name);
    prefs.setString(QStringLiteral("bio"), bio);
    prefs.setString(QStringLiteral("mobile"), mobile);
    if (photo.isEmpty()) prefs.remove(QStringLiteral("profile_image"));
    else prefs.setString(QStringLiteral("profile_image"), photo);
    prefs.setString(QStringLiteral("user_id"), userId);
    prefs.setString(QStringLiteral("email"), email);
    // `saved` goes out before the pop, while this screen still exists for its listeners. Without
    // the check, pop() could close some other screen, as it is not told which one to close.
    // `_saving` stays true, so no second update can start while the screen closes.
    if (self) {
      const QSignalBlocker quiet(_bio);
      _bio->setPlainText(bio);
      emit saved();
      shell.navigator.pop();
    }
    co_return;
  }
  // Reached only after a failure: the button is released and the typed values are still there for
  // another try.
  if (!self) co_return;
  _saving = false;
  _update->setEnabled(true);
  _update->setText(QStringLiteral("Update Profile"));
}

}  // namespace zemlora
