/*
 * Drives the account screens with typed keys and clicks, then checks what the user sees, what the
 * preferences and credentials hold, and what the fake backend received. AccountScreensEnv names
 * the backend in the app configuration, and SignedInEnv adds an account with a stored login. A
 * click that sends a request is followed by waitUntil or waitForSnackBar, because the answer
 * arrives through the event loop; a refusal made by the screen itself is checked at once. The
 * photo compressor is tested at the end without any screen.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "core/account/account_session.h"
#include "core/account/account_state.h"
#include "core/account/auth_service.h"
#include "core/app/app_config.h"
#include "fake_backend.h"
#include "platform/preference_store.h"
#include "screens_fixture.h"
#include "ui/account/account_field.h"
#include "ui/account/auth_screen.h"
#include "ui/account/edit_profile_screen.h"
#include "ui/account/forgot_password_screen.h"
#include "ui/account/photo_compressor.h"
#include "ui/account/profile_screen.h"
#include "ui/home/home_screen.h"
#include "ui/kit/app_bar.h"

namespace zemlora {
namespace {

using test::FakeBackend;
using test::ScreensEnv;

// The screens over a fake backend on loopback, named by the app configuration.
struct AccountScreensEnv : ScreensEnv {
  // The backend member already exists when this body runs, so its address can go into the file.
  // The file must be closed, which flushes it, before load() runs.
  AccountScreensEnv() {
    QFile file(home.file(QStringLiteral("host/desktop_appconfig.json")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(nlohmann::json{{"backend", {{"base_url", backend.baseUrl().toStdString()}}}}.dump()));
    file.close();
    test::runTask(context->appConfig().load());
  }
  // Gives the text of the first snack bar among the overlay entries, or an empty string when there
  // is none. The entry's content must itself be a QLabel, as the cast is not checked.
  QString snackBar() const {
    for (auto* entry : overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar) return qobject_cast<QLabel*>(entry->content())->text();
    return {};
  }
  // Succeeds at once if the text is already showing, so it proves something only when the step
  // before left a different text.
  bool waitForSnackBar(const QString& text) {
    return waitUntil([&] { return snackBar() == text; });
  }
  platform::PreferenceStore& prefs() { return context->preferences(); }
  FakeBackend backend;
};

// Selecting everything first makes the typed keys replace the old text. Real key events also pass
// through validators and input handlers, which setText would bypass.
void typeInto(QLineEdit* edit, const QString& text) {
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, text);
}

TEST(AuthScreen, LoginStoresTheSessionAndOpensTheProfile) {
  AccountScreensEnv env;
  auto& account = env.backend.addAccount("ram@gmail.com", "secret", "ramamin");
  account.name = "Ram Amin";
  env.prefs().setBool("isHindi", true);
  auto* screen = env.open<AuthScreen>(true);
  typeInto(screen->emailField()->edit(), "Ram@Gmail.com");
  EXPECT_EQ(screen->emailField()->text(), "ram@gmail.com");
  EXPECT_EQ(screen->emailField()->edit()->cursorPosition(), 13);
  typeInto(screen->passwordField()->edit(), "secret");
  screen->submitButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return qobject_cast<ProfileScreen*>(env.navigator->top()); }));
  EXPECT_EQ(env.navigator->count(), 2);  // replaced, not pushed
  EXPECT_TRUE(env.context->account().isSignedIn());
  // The session token is looked up in the credential store, not in the preferences.
  EXPECT_EQ(env.credentials->secrets.value("token"), env.backend.tokenOf("ram@gmail.com"));
  auto* profile = qobject_cast<ProfileScreen*>(env.navigator->top());
  EXPECT_EQ(profile->userIdLabel()->text(), "@ramamin");
  EXPECT_EQ(profile->nameLabel()->text(), "Ram Amin");
  EXPECT_EQ(profile->earningsLabel()->text(), QString::fromUtf8("₹0"));
  // Opened from the side bar (no back asked for) over the home screen: the way back is still there.
  ASSERT_NE(profile->findChild<AppBar*>(), nullptr);
  EXPECT_NE(profile->findChild<AppBar*>()->backButton(), nullptr);
}

// One screen goes through a chain of refusals, so each step starts from the fields and the snack
// bar that the step before left behind.
TEST(AuthScreen, RefusalsOfTheLogin) {
  AccountScreensEnv env;
  env.backend.addAccount("ram@gmail.com", "secret", "ramamin");
  auto* screen = env.open<AuthScreen>(true);
  typeInto(screen->emailField()->edit(), "ram@gmail.com");
  screen->submitButton()->click();
  EXPECT_EQ(env.snackBar(), "Please enter password");

  typeInto(screen->passwordField()->edit(), "wrong");
  EXPECT_FALSE(screen->forgotButton()->isVisible());
  screen->submitButton()->click();
  // A wrong password is reported through the screen's state and the forgot button, so the wait is
  // on isWrongPassword() and not on a snack bar.
  ASSERT_TRUE(env.waitUntil([&] { return screen->isWrongPassword(); }));
  EXPECT_TRUE(screen->forgotButton()->isVisible());
  EXPECT_EQ(env.snackBar(), "Please enter password");  // no new snack bar for a wrong password
  // One more key in the password field is enough to clear the wrong-password state, without
  // another login.
  QTest::keyClicks(screen->passwordField()->edit(), "x");
  EXPECT_FALSE(screen->isWrongPassword());
  EXPECT_FALSE(screen->forgotButton()->isVisible());

  typeInto(screen->emailField()->edit(), "nobody@gmail.com");
  screen->submitButton()->click();
  EXPECT_TRUE(env.waitForSnackBar("Email not found"));
  // A server text is shown as it is, never as markup.
  env.backend.refuseNext("/auth/login", {200, R"({"success":false,"message":"<b>blocked</b>"})", "application/json"});
  screen->submitButton()->click();
  // The planned reply has status 200 but success false, so the status alone must not count as a
  // login. The text shown is the whole reply with its keys in sorted order, message before
  // success, although they were sent the other way round.
  EXPECT_TRUE(env.waitForSnackBar("{message: <b>blocked</b>, success: false}"));
  for (auto* entry : env.overlays->entries()) {
    if (entry->kind() == OverlayEntry::Kind::SnackBar) {
      EXPECT_EQ(qobject_cast<QLabel*>(entry->content())->textFormat(), Qt::PlainText);
    }
  }
  EXPECT_FALSE(env.context->account().isSignedIn());
  // The button must come back after a failure, or the user could not try again.
  EXPECT_TRUE(screen->submitButton()->isEnabled());
}

TEST(AuthScreen, SignUpChecksTheUserIdAndCreatesTheAccount) {
  AccountScreensEnv env;
  env.backend.setTakenUserIds({"ramamin"});
  auto* screen = env.open<AuthScreen>(true);
  screen->modeButton()->click();
  ASSERT_FALSE(screen->isLoginMode());
  EXPECT_EQ(screen->submitButton()->text(), "Sign Up");

  typeInto(screen->userIdField()->edit(), "ram amin");
  EXPECT_EQ(screen->availabilityLabel()->text(), "Space not allowed");
  typeInto(screen->userIdField()->edit(), "ramamin");
  EXPECT_EQ(screen->availabilityLabel()->text(), "Checking...");
  // The label changes to "Checking..." right after the keys, while the verdict needs a reply;
  // hence the longer limit of 4 seconds.
  ASSERT_TRUE(env.waitUntil([&] { return screen->availabilityLabel()->text() == "Already taken"; }, 4000));
  ASSERT_EQ(screen->suggestionButtons().size(), 2);
  screen->suggestionButtons()[0]->click();
  EXPECT_EQ(screen->userIdField()->text(), "ramamin1");
  EXPECT_EQ(screen->availabilityLabel()->text(), "Already taken");  // until the next edit
  // Still one request after "ram amin", the seven keys of "ramamin" and the click on a suggestion.
  // Partial input such as "rama", though long enough, was not asked about on its own, and taking a
  // suggestion does not ask again.
  EXPECT_EQ(env.backend.requestsTo("/auth/check-userid").size(), 1);

  typeInto(screen->userIdField()->edit(), "ram");
  EXPECT_TRUE(env.waitUntil([&] { return !screen->availabilityLabel()->isVisible(); }, 4000));
  EXPECT_EQ(env.backend.requestsTo("/auth/check-userid").size(), 1);  // too short to ask
  typeInto(screen->emailField()->edit(), "ram@gmail.com");
  typeInto(screen->passwordField()->edit(), "pw");
  screen->submitButton()->click();
  // Email and password are filled in by now, so the complaint is about the three letters of "ram",
  // one short of the minimum.
  EXPECT_EQ(env.snackBar(), "User ID must be at least 4 characters");

  typeInto(screen->userIdField()->edit(), "ram_amin");
  typeInto(screen->mobileField()->edit(), "98765abc");  // letters are not taken
  EXPECT_EQ(screen->mobileField()->text(), "98765");
  screen->submitButton()->click();
  // Dropping the letters left five digits, so the length check refuses the number before an
  // account is made.
  EXPECT_EQ(env.snackBar(), "Enter valid 10-digit mobile number");
  typeInto(screen->mobileField()->edit(), "9876543210");
  typeInto(screen->nameField()->edit(), "Ram Amin");
  screen->submitButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return qobject_cast<ProfileScreen*>(env.navigator->top()); }));
  // The new account must carry the ID typed last, not the suggestion "ramamin1" taken earlier.
  EXPECT_EQ(env.backend.account("ram@gmail.com")->userId, "ram_amin");
  EXPECT_EQ(env.prefs().getString("mobile"), "9876543210");
}

// The text is expected unconditionally, so this test needs a build in which the web view is
// absent. The button must end up enabled with its first label, ready for another try.
TEST(AuthScreen, GoogleSignInSaysWhenNoWebViewIsBuilt) {
  AccountScreensEnv env;
  auto* screen = env.open<AuthScreen>(true);
  screen->googleButton()->click();
  EXPECT_TRUE(env.waitForSnackBar("Webview is not available"));
  EXPECT_TRUE(screen->googleButton()->isEnabled());
  EXPECT_EQ(screen->googleButton()->text(), "Continue with Google");
}

TEST(AuthScreen, WithoutAUsableBackendTheScreenSaysSo) {
  ScreensEnv env;  // the app configuration was never loaded
  auto* screen = env.open<AuthScreen>(true);
  typeInto(screen->emailField()->edit(), "ram@gmail.com");
  typeInto(screen->passwordField()->edit(), "pw");
  screen->submitButton()->click();
  // ScreensEnv has no snackBar() helper, so the search is written out here. On each try the first
  // snack bar found decides the result.
  EXPECT_TRUE(env.waitUntil([&] {
    for (auto* entry : env.overlays->entries())
      if (entry->kind() == OverlayEntry::Kind::SnackBar)
        return qobject_cast<QLabel*>(entry->content())->text() == "AppConfig not loaded";
    return false;
  }));
}

// Signs in through the services without opening a screen. The mobile number is set before login()
// so that it is part of the account when the session is made; the edit screen's test relies on
// finding it. The name is left unset, which the profile shows as "Your Name".
struct SignedInEnv : AccountScreensEnv {
  SignedInEnv() {
    auto& account = backend.addAccount("ram@gmail.com", "secret", "ramamin");
    account.mobile = "9876543210";
    test::runTask(context->accountSession().store(test::runTask(context->auth().login("ram@gmail.com", "secret")), false));
  }
};

TEST(ProfileScreen, ShowsTheSessionAndTheWorkStatistics) {
  SignedInEnv env;
  env.prefs().setString("works_cache",
                        R"([{"is_completed":"true","is_paid":"true","booking_fee":"500","remaining_fee":"1000"},
                            {"is_completed":"false","is_paid":"false","booking_fee":"200","remaining_fee":"50"}])");
  auto* screen = env.open<ProfileScreen>(false);
  EXPECT_EQ(screen->stats().completed, 1);
  EXPECT_EQ(screen->stats().active, 1);
  // The completed and paid work counts both fees, 500 + 1000, while the other one counts its
  // booking fee of 200 but not the 50 still open: 1700 in all. The fees and flags are stored as
  // strings, so they have to be converted first.
  EXPECT_EQ(screen->earningsLabel()->text(), QString::fromUtf8("₹1700"));
  EXPECT_EQ(screen->nameLabel()->text(), "Your Name");
  EXPECT_TRUE(screen->verifyButton()->isVisible());
  EXPECT_FALSE(screen->verifiedMark()->isVisible());
}

TEST(ProfileScreen, VerifiesTheEmailByCode) {
  SignedInEnv env;
  auto* screen = env.open<ProfileScreen>(false);
  screen->verifyButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return env.overlays->entries().size() == 1; }));
  EXPECT_EQ(env.backend.requestsTo("/auth/send-email-otp").size(), 1);
  // A lower bound instead of an exact number, because the countdown may already have moved while
  // the test waited.
  EXPECT_GE(screen->remainingSeconds(), 58);
  // Index 0 is the code dialog because the wait above saw exactly one entry. The pointer is
  // fetched now, before a snack bar joins the entries.
  auto* code = env.overlays->entries()[0]->findChild<QLineEdit*>();
  ASSERT_NE(code, nullptr);
  code->setText("000000");
  QTest::keyClick(code, Qt::Key_Return);
  EXPECT_TRUE(env.waitForSnackBar("Invalid OTP"));
  // The same edit is used again, so the dialog has to stay open after a wrong code.
  code->setText(env.backend.codeFor("ram@gmail.com"));
  QTest::keyClick(code, Qt::Key_Return);
  ASSERT_TRUE(env.waitUntil([&] { return screen->verifiedMark()->isVisible(); }));
  EXPECT_FALSE(screen->verifyButton()->isVisible());
  EXPECT_EQ(env.prefs().getBool("email_verified"), true);
  EXPECT_TRUE(env.backend.account("ram@gmail.com")->emailVerified);
}

TEST(ProfileScreen, LogoutEndsTheSessionAndKeepsTheUsersOtherSettings) {
  SignedInEnv env;
  env.prefs().setBool("isHindi", true);
  env.prefs().setStringList("calculation_history", {"kept"});
  auto* screen = env.open<ProfileScreen>(false);
  screen->logoutButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return qobject_cast<HomeScreen*>(env.navigator->top()); }));
  // The home screen must be the sole one left; with the profile still below it, the user could go
  // back to a closed session.
  EXPECT_EQ(env.navigator->count(), 1);
  EXPECT_FALSE(env.context->account().isSignedIn());
  EXPECT_TRUE(env.credentials->secrets.isEmpty());
  // Logging out has to remove the account's own keys one by one or by choice, since clearing the
  // whole store would also lose the language and the history checked below.
  EXPECT_FALSE(env.prefs().contains("user_id"));
  EXPECT_EQ(env.prefs().getBool("isHindi"), true);
  EXPECT_EQ(env.prefs().getStringList("calculation_history"), QStringList{"kept"});
}

TEST(ForgotPasswordScreen, ResetsByCodeAndChangesWithTheOldPassword) {
  AccountScreensEnv env;
  env.backend.addAccount("ram@gmail.com", "secret", "ramamin");
  auto* screen = new ForgotPasswordScreen(env.shell(), "ram@gmail.com");
  env.navigator->push(screen);
  env.window.show();

  // Switches from the default mode, which asks for the old password, to the reset by code. The
  // second screen further down stays in the default.
  screen->setOldPasswordMode(false);
  screen->sendButton()->click();
  EXPECT_EQ(env.snackBar(), "Please enter password first");
  screen->newPasswordField()->edit()->setText("next ");
  screen->confirmField()->edit()->setText(" other");
  screen->sendButton()->click();
  // Trimming leaves "next" and "other", which differ, so no code is requested yet.
  EXPECT_EQ(env.snackBar(), "Passwords do not match");
  screen->confirmField()->edit()->setText(" next");  // equal once trimmed
  screen->sendButton()->click();
  ASSERT_TRUE(env.waitForSnackBar("OTP sent"));
  EXPECT_EQ(screen->secondsLeft(), 60);
  EXPECT_EQ(screen->sendButton()->text(), "Retry after 60 s");
  // Sending is blocked while the 60 seconds run, but updating is not, as the next click shows.
  EXPECT_FALSE(screen->sendButton()->isEnabled());
  screen->updateButton()->click();
  EXPECT_EQ(env.snackBar(), "Please enter OTP");
  // Going to the other mode and back must keep the typed passwords and the issued code valid,
  // because the update below succeeds without typing the passwords or requesting a code again.
  screen->setOldPasswordMode(true);
  screen->setOldPasswordMode(false);
  screen->codeField()->edit()->setText("999999");
  screen->updateButton()->click();
  EXPECT_TRUE(env.waitForSnackBar("Exception: Password reset failed"));
  screen->codeField()->edit()->setText(env.backend.codeFor("ram@gmail.com"));
  screen->updateButton()->click();
  ASSERT_TRUE(env.waitForSnackBar("Password Updated"));
  // The password arrives trimmed, though it was entered as "next " with a space at the end.
  EXPECT_EQ(env.backend.account("ram@gmail.com")->password, "next");
  EXPECT_EQ(env.navigator->count(), 1);

  auto* again = new ForgotPasswordScreen(env.shell(), "ram@gmail.com");
  env.navigator->push(again);
  again->oldPasswordField()->edit()->setText("wrong");
  again->newPasswordField()->edit()->setText("third");
  again->confirmField()->edit()->setText("third");
  again->updateButton()->click();
  EXPECT_TRUE(env.waitForSnackBar("Exception: INVALID_PASSWORD"));
  again->oldPasswordField()->edit()->setText("next");
  again->updateButton()->click();
  // The refusal had replaced the earlier "Password Updated", so seeing that text again means this
  // second change went through.
  ASSERT_TRUE(env.waitForSnackBar("Password Updated"));
  EXPECT_EQ(env.backend.account("ram@gmail.com")->password, "third");
  EXPECT_FALSE(env.context->account().isSignedIn());  // a password change is no sign-in
}

TEST(EditProfileScreen, SendsTheWholeProfileAndStoresItOnlyOnceTaken) {
  SignedInEnv env;
  // Both preferences are set before the screen opens: the first locks the address field, and the
  // empty image must later be sent as null and leave no key behind.
  env.prefs().setBool("is_google_user", true);
  env.prefs().setString("profile_image", "");
  auto* screen = env.open<EditProfileScreen>();
  bool saved = false;
  QObject::connect(screen, &EditProfileScreen::saved, [&] { saved = true; });
  EXPECT_FALSE(screen->emailField()->edit()->isEnabled());  // a Google account keeps its address
  EXPECT_EQ(screen->mobileField()->text(), "9876543210");

  // Eleven digits, one too many; the error stops the update before any request leaves.
  typeInto(screen->mobileField()->edit(), "98765432101");
  screen->updateButton()->click();
  EXPECT_EQ(env.snackBar(), "Please fix errors first");
  EXPECT_TRUE(env.backend.requestsTo("/auth/update-profile").isEmpty());

  typeInto(screen->mobileField()->edit(), "9123456780");
  typeInto(screen->nameField()->edit(), "Ram Prasad");
  screen->bioEdit()->setPlainText("Amin of Patna\n\n  \n");
  // Refuses one request, so the second click can succeed with the same input. That also shows that
  // a failed update leaves the fields as they were.
  env.backend.refuseNext("/auth/update-profile", {500, "{}", "application/json"});
  screen->updateButton()->click();
  ASSERT_TRUE(env.waitForSnackBar("Exception: Profile update failed"));
  EXPECT_EQ(env.prefs().getString("name"), "");  // nothing stored before the server took it
  EXPECT_TRUE(screen->updateButton()->isEnabled());

  screen->updateButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return saved; }));
  const auto sent = env.backend.requestsTo("/auth/update-profile").last().json();
  // Comparing the dumped text fixes the order of the keys as well as their values. The ID is sent
  // although it did not change, the password is null because none was entered, and the blank lines
  // at the end of the bio are gone.
  EXPECT_EQ(sent.dump(), R"({"name":"Ram Prasad","mobile":"9123456780","bio":"Amin of Patna","profile_image":null,)"
                         R"("email":"ram@gmail.com","new_user_id":"ramamin","password":null})");
  EXPECT_EQ(env.prefs().getString("name"), "Ram Prasad");
  EXPECT_EQ(env.prefs().getString("bio"), "Amin of Patna");
  EXPECT_EQ(env.prefs().getString("mobile"), "9123456780");
  EXPECT_FALSE(env.prefs().contains("profile_image"));
  EXPECT_EQ(env.navigator->top()->objectName(), QString());  // back on the screen below
}

TEST(EditProfileScreen, ABioKeepsToEightLinesAndAChosenPhotoIsSent) {
  SignedInEnv env;
  auto* screen = env.open<EditProfileScreen>();
  screen->bioEdit()->setPlainText("1\n2\n3\n4\n5\n6\n7\n8");
  screen->bioEdit()->moveCursor(QTextCursor::End);
  // The text already has eight lines, so Return would begin a ninth; the key must be swallowed and
  // the text stay as it was.
  QTest::keyClick(screen->bioEdit(), Qt::Key_Return);
  EXPECT_EQ(screen->bioEdit()->toPlainText(), "1\n2\n3\n4\n5\n6\n7\n8");
  EXPECT_EQ(env.snackBar(), "Max 8 lines allowed");

  QImage red(4, 4, QImage::Format_RGB32);
  red.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  red.save(&buffer, "PNG");
  screen->setPhoto(png);
  screen->updateButton()->click();
  ASSERT_TRUE(env.waitUntil([&] { return !env.prefs().getString("profile_image").value_or("").isEmpty(); }));
  // The stored string is the base64 form of exactly the bytes given to setPhoto, so the picture
  // must not be encoded anew on the way.
  EXPECT_EQ(env.prefs().getString("profile_image"), QString::fromLatin1(png.toBase64()));
  EXPECT_EQ(env.backend.account("ram@gmail.com")->profileImage, QString::fromLatin1(png.toBase64()));
}

TEST(PhotoCompressor, ShrinksABigPictureAndRefusesWhatIsNone) {
  test::TempHome home;
  QImage big(2000, 1000, QImage::Format_RGB32);
  big.fill(Qt::green);
  ASSERT_TRUE(big.save(home.file("big.png")));
  const auto bytes = test::runTask(PhotoCompressor::compressInBackground(home.file("big.png")));
  ASSERT_TRUE(bytes);
  // The longer side shrinks to 512 and the other keeps the proportion: 1000 * 512 / 2000 = 256.
  EXPECT_EQ(QImage::fromData(*bytes).size(), QSize(512, 256));
  QFile notAPicture(home.file("note.png"));
  notAPicture.open(QIODevice::WriteOnly);
  notAPicture.write("not a picture");
  notAPicture.close();
  // The name ends in .png but the content cannot be decoded, so the result is empty instead of an
  // error or the raw bytes.
  EXPECT_EQ(PhotoCompressor::compress(home.file("note.png")), std::nullopt);
}

}  // namespace
}  // namespace zemlora
