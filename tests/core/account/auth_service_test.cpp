/*
 * Checks the account calls from both sides: the exact requests they send, and the text a user gets
 * when a call fails. Most tests run against an in-memory backend that records requests and can be
 * told to refuse the next one on a path. Those about broken answers and character sets use a real
 * local server instead, since they need control over the raw bytes. Calls that need a signed-in
 * user take their token from the environment's token store, so a test has to write one there
 * first.
 */
#include <functional>

#include <gtest/gtest.h>

#include "account_fixture.h"
#include "loopback_server.h"

namespace zemlora {
namespace {

using test::AccountEnv;
using test::FakeBackend;
using test::failureOf;
using Ordered = nlohmann::ordered_json;

// Drops the JSON answer so that calls returning an object fit the same table column as calls
// returning nothing. An exception still passes through the co_await, and the failure checks rely
// on that.
QCoro::Task<> ignore(QCoro::Task<nlohmann::json> task) { co_await std::move(task); }

TEST(AuthService, LoginSendsItsKeysInOrderAndAnswersTheSignInObject) {
  AccountEnv env;
  env.backend.addAccount("amin@zemlora.in", "secret", "amin1");
  const nlohmann::json answer = test::runTask(env.auth.login("amin@zemlora.in", "secret"));
  EXPECT_EQ(answer["success"], true);
  EXPECT_EQ(answer["user_id"], "amin1");

  const auto sent = env.backend.requestsTo("/auth/login");
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].method, "POST");
  EXPECT_EQ(sent[0].header("Content-Type"), "application/json");
  // No one is signed in yet at login, so the request must not carry a bearer header.
  EXPECT_TRUE(sent[0].header("Authorization").isEmpty());
  // Compares the dumped text and not the parsed values, so the order of the keys is part of the
  // check.
  EXPECT_EQ(sent[0].json().dump(),
            R"({"email":"amin@zemlora.in","password":"secret","device_id":"zemlora_unknown_1700000000123"})");
}

TEST(AuthService, WireFormOfSignUpProfileUpdateAndCodes) {
  AccountEnv env;
  test::runTask(env.auth.signup("new@zemlora.in", "", "New Amin", "pw", "newamin"));
  // The empty mobile number given to signup travels as null, not as "".
  EXPECT_EQ(env.backend.requestsTo("/auth/signup").at(0).json().dump(),
            R"({"email":"new@zemlora.in","password":"pw","user_id":"newamin","mobile":null,"name":"New Amin"})");

  // Signing up does not put a token in the store in this test, so it is written by hand. The
  // bearer calls below would otherwise fail before sending anything.
  test::runTask(env.tokens.write(env.backend.tokenOf("new@zemlora.in")));
  // With only the password set, the other fields are still sent, each as null. The fake account
  // then has the new password.
  ProfileUpdate onlyPassword;
  onlyPassword.password = "next";
  test::runTask(env.auth.updateProfile(onlyPassword));
  const auto update = env.backend.requestsTo("/auth/update-profile").at(0);
  EXPECT_EQ(update.json().dump(),
            R"({"name":null,"mobile":null,"bio":null,"profile_image":null,"email":null,"new_user_id":null,"password":"next"})");
  EXPECT_EQ(update.header("Authorization"), "Bearer " + env.backend.tokenOf("new@zemlora.in").toUtf8());
  EXPECT_EQ(env.backend.account("new@zemlora.in")->password, "next");

  test::runTask(env.auth.sendEmailOTP());
  const auto send = env.backend.requestsTo("/auth/send-email-otp").at(0);
  // A call without a body must not announce a content type either.
  EXPECT_TRUE(send.body.isEmpty());
  EXPECT_TRUE(send.header("Content-Type").isEmpty());
  // The code is read from the fake only once the send call has finished, because that request is
  // what brings the code about. The reset further down follows the same order.
  test::runTask(env.auth.verifyEmailOTP(env.backend.codeFor("new@zemlora.in")));
  EXPECT_TRUE(env.backend.account("new@zemlora.in")->emailVerified);

  test::runTask(env.auth.forgotPasswordSendOTP("new@zemlora.in"));
  test::runTask(env.auth.resetPassword("new@zemlora.in", "third", env.backend.codeFor("new@zemlora.in")));
  EXPECT_EQ(env.backend.requestsTo("/auth/forgot-password/reset").at(0).json().dump(),
            R"({"email":"new@zemlora.in","otp":"111112","new_password":"third"})");
  EXPECT_EQ(env.backend.account("new@zemlora.in")->password, "third");
}

TEST(AuthService, UserIdLookupsPercentEncodeTheTypedId) {
  AccountEnv env;
  // An id full of characters that mean something in a query. Sent raw, "+" could be read as a
  // space and "&" would begin another parameter. Encoded, "+" becomes %2B, "&" becomes %26, and
  // "é" becomes its two UTF-8 bytes, %C3%A9.
  env.backend.setTakenUserIds({"a+b c&d/é?"});
  EXPECT_FALSE(test::runTask(env.auth.isUserIdAvailable("a+b c&d/é?")));
  // "a+b" is only the start of the taken id, so it must count as available.
  EXPECT_TRUE(test::runTask(env.auth.isUserIdAvailable("a+b")));
  EXPECT_EQ(env.backend.requestsTo("/auth/check-userid").at(0).query, "user_id=a%2Bb%20c%26d%2F%C3%A9%3F");
  EXPECT_EQ(test::runTask(env.auth.suggestUserIds("amin")), (QStringList{"amin1", "amin_in"}));
}

// Each refusal of the backend, and the text the user is shown for it.
TEST(AuthService, RefusalsGiveTheirMessages) {
  // One scripted refusal and the call that runs into it. The call takes the service as an argument
  // because each row gets its own environment, which doesn't exist yet when the table is built.
  struct Case {
    const char* path;
    int status;
    QByteArray body;
    QByteArray contentType;
    std::function<QCoro::Task<>(AuthService&)> call;
    const char* expected;
  };
  auto login = [](AuthService& auth) { return ignore(auth.login("a@zemlora.in", "pw")); };
  auto signup = [](AuthService& auth) { return ignore(auth.signup("a@zemlora.in", "9876543210", "A", "pw", "amin")); };
  const QByteArray json = "application/json", text = "text/plain";
  // Login gives specific texts only for some refusals: LOCKED with status 400 becomes the general
  // "Login failed". Signup shows more of the answer: a text detail as it stands, an object detail
  // as compact JSON, and a bare JSON string as the message. An array falls back to "Something went
  // wrong". For a 409 the words in the body, "Email" or "User ID", choose the message, and a 500
  // puts its status in the text.
  const Case cases[] = {
      {"/auth/login", 404, R"({"detail":"EMAIL_NOT_FOUND"})", json, login, "Exception: Email not found"},
      {"/auth/login", 401, R"({"detail":"INVALID_PASSWORD"})", json, login, "Exception: INVALID_PASSWORD"},
      {"/auth/login", 400, R"({"detail":"LOCKED"})", json, login, "Exception: Login failed"},
      {"/auth/login", 502, "<html>Bad gateway</html>", "text/html", login, "Exception: Login failed"},
      // a status other than 200 is never success, even with a sign-in answer
      {"/auth/login", 201, R"({"success":true,"user_id":"a","email":"a@zemlora.in"})", json, login,
       "Exception: Login failed"},
      {"/auth/signup", 400, R"({"detail":"<b>Email</b> taken"})", json, signup, "Exception: <b>Email</b> taken"},
      {"/auth/signup", 400, R"({"detail":{"field":"mobile"}})", json, signup, R"(Exception: {"field":"mobile"})"},
      {"/auth/signup", 400, R"("Mobile already used")", json, signup, "Exception: Mobile already used"},
      {"/auth/signup", 400, "[1,2]", json, signup, "Exception: Something went wrong"},
      {"/auth/signup", 409, "This Email is registered", text, signup, "Exception: Email already in use"},
      {"/auth/signup", 409, "User ID taken", text, signup, "Exception: User ID already exists"},
      {"/auth/signup", 500, "", text, signup, "Exception: Server error (500)"},
      {"/auth/google-login", 500, "{}", json,
       [](AuthService& auth) { return ignore(auth.googleLogin("a@zemlora.in", "A")); }, "Exception: Google login failed"},
      {"/auth/forgot-password/send-otp", 500, "{}", json,
       [](AuthService& auth) { return auth.forgotPasswordSendOTP("a@zemlora.in"); }, "Exception: Failed to send OTP"},
      {"/auth/forgot-password/reset", 400, "{}", json,
       [](AuthService& auth) { return auth.resetPassword("a@zemlora.in", "n", "1"); },
       "Exception: Password reset failed"},
  };
  for (const Case& c : cases) {
    AccountEnv env;
    env.backend.refuseNext(c.path, {c.status, c.body, c.contentType});
    // The status and body are added to the output because several rows share a path.
    EXPECT_EQ(failureOf(c.call(env.auth)), c.expected) << c.path << " " << c.status << " " << c.body.toStdString();
  }
}

TEST(AuthService, BearerCallsRefusedByTheBackendOrWithoutATokenFailLocally) {
  // Pairs each call that needs a token with the text shown when the backend turns it down. The
  // text for a missing token is the same for all four and so stands in the loop.
  struct Case {
    const char* path;
    std::function<QCoro::Task<>(AuthService&)> call;
    const char* refused;
  };
  const Case cases[] = {
      {"/auth/get-profile", [](AuthService& auth) { return ignore(auth.getProfile()); },
       "Exception: Failed to fetch profile"},
      {"/auth/update-profile", [](AuthService& auth) { return auth.updateProfile({}); },
       "Exception: Profile update failed"},
      {"/auth/send-email-otp", [](AuthService& auth) { return auth.sendEmailOTP(); },
       "Exception: Failed to send email OTP"},
      {"/auth/verify-email-otp", [](AuthService& auth) { return auth.verifyEmailOTP("1"); }, "Exception: Invalid OTP"},
  };
  for (const Case& c : cases) {
    AccountEnv env;
    EXPECT_EQ(failureOf(c.call(env.auth)), "Exception: Token missing, please login again") << c.path;
    test::runTask(env.tokens.write(""));  // an empty token is no token
    EXPECT_EQ(failureOf(c.call(env.auth)), "Exception: Token missing, please login again") << c.path;
    // Both attempts so far ended before the network, so the fake has recorded nothing.
    EXPECT_TRUE(env.backend.requests().isEmpty()) << c.path;

    // Any non-empty token passes the local check. Only now does the call reach the backend, whose
    // 401 gives the call's own message and not the one for a missing token.
    test::runTask(env.tokens.write("stale"));
    env.backend.refuseNext(c.path, {401, R"({"detail":"EXPIRED"})", "application/json"});
    EXPECT_EQ(failureOf(c.call(env.auth)), c.refused) << c.path;
  }
}

TEST(AuthService, WithoutAUsableBackendNothingIsSent) {
  // Passing false leaves the environment without a backend address, so the calls stop at the
  // configuration that was never loaded.
  AccountEnv env(false);
  EXPECT_EQ(failureOf(env.auth.login("a@zemlora.in", "pw")), "AppConfig not loaded");
  EXPECT_EQ(failureOf(env.auth.forgotPasswordSendOTP("a@zemlora.in")), "AppConfig not loaded");
  // An address is now set, but it is plain http to another machine, so the call is refused with a
  // different text and again nothing is sent.
  env.useBackend("http://backend.example.com");  // plain http to another computer
  EXPECT_EQ(failureOf(env.auth.isUserIdAvailable("amin")), AppConfig::kNoUsableBackend);
  EXPECT_TRUE(env.backend.requests().isEmpty());
}

// A backend that misbehaves: the call fails with a clear text, never with a made-up success.
TEST(AuthService, MisbehavingHostsFailTheCall) {
  using test::LoopbackServer;
  // The responder gets the raw socket, so it can send a broken answer, cut one short or send none.
  // Only the start of the failure text is compared, because the rest may vary.
  struct Case {
    const char* name;
    LoopbackServer::SocketResponder respond;
    const char* expectedStart;
  };
  // The cut answer promises 100 bytes, sends a few and closes. The silent one neither writes nor
  // closes, so the call can end only when the client gives up waiting.
  const Case cases[] = {
      {"not JSON", [](const auto&, QTcpSocket* s) { s->write(LoopbackServer::response(200, "application/json", "<html>")); s->disconnectFromHost(); },
       AuthService::kNotAnObject},
      {"an array", [](const auto&, QTcpSocket* s) { s->write(LoopbackServer::response(200, "application/json", "[]")); s->disconnectFromHost(); },
       AuthService::kNotAnObject},
      {"cut", [](const auto&, QTcpSocket* s) { s->write("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n{\"su"); s->disconnectFromHost(); },
       ""},
      {"silent", [](const auto&, QTcpSocket*) {}, "The server could not be reached: "},
      {"huge", [](const auto&, QTcpSocket* s) {
         // Keeps sending blocks of 64 KiB. The loop below sets the limit to 1 MiB, which 16 blocks
         // fill exactly, so the next byte is over it.
         LoopbackServer::endless(s, LoopbackServer::head(200, "application/json", -1), QByteArray(64 * 1024, ' '));
       }, "The answer is larger than"},
  };
  for (const Case& c : cases) {
    AccountEnv env(false);
    // Has to be set before the login, or the endless answer would be measured against the client's
    // own default.
    env.http.setMaxBodyBytes(1024 * 1024);
    LoopbackServer host(c.respond);
    // The slash at the end is stripped because the service's paths begin with one.
    env.useBackend(host.url("").toString(QUrl::StripTrailingSlash));
    const QString failure = failureOf(env.auth.login("a@zemlora.in", "pw"));
    // Needed next to the prefix check: the "cut" row expects the empty prefix, which any text
    // starts with, even that of a call that did not fail.
    EXPECT_FALSE(failure.isEmpty()) << c.name;
    EXPECT_TRUE(failure.startsWith(QString::fromUtf8(c.expectedStart))) << c.name << ": " << failure.toStdString();
  }
}

TEST(AuthService, ServerTextsAreReadInTheirCharset) {
  using test::LoopbackServer;
  // The bytes e9 and e0 are é and à in ISO-8859-1 but are not valid UTF-8 here. In a C++ literal a
  // hex escape takes in all hex digits that follow it, so changing the letter after one can change
  // the byte.
  LoopbackServer host([](const LoopbackServer::Request&) {
    return LoopbackServer::response(409, "text/plain; charset=iso-8859-1", "Utilisateur d\xe9j\xe0 pris");
  });
  AccountEnv env(false);
  env.useBackend(host.url("").toString(QUrl::StripTrailingSlash));
  // The text names neither "Email" nor "User ID", so the 409 falls back to the message with its
  // status.
  EXPECT_EQ(failureOf(env.auth.signup("a@zemlora.in", "", "A", "pw", "amin")), "Exception: Server error (409)");
  LoopbackServer detail([](const LoopbackServer::Request&) {
    return LoopbackServer::response(400, "application/json; charset=iso-8859-1", "{\"detail\":\"d\xe9j\xe0\"}");
  });
  env.useBackend(detail.url("").toString(QUrl::StripTrailingSlash));
  // This half shows the decoded text itself: the detail has to come out as "déjà", which works
  // only if the charset in the header was used for the JSON body too.
  EXPECT_EQ(failureOf(env.auth.signup("a@zemlora.in", "", "A", "pw", "amin")), QString::fromUtf8("Exception: déjà"));
}

}  // namespace
}  // namespace zemlora
