/*
 * Checks how a signed-in session is built up and taken down across two stores: ordinary
 * preferences for the profile and flags, and the credential store for the token. The usual path is
 * a login against the fake backend, whose answer goes into the session's store call, which then
 * fetches the profile with that token and writes the preferences. The tests read the same
 * environment back afterwards to see what was written, what was cleared and what was left alone.
 * The last test covers the move of a token from the preference file into the credential store.
 */
#include <gtest/gtest.h>

#include "account_fixture.h"

namespace zemlora {
namespace {

using test::AccountEnv;
using test::failureOf;

// Gives a missing key the marker "<absent>", so a key that was never written can't pass for one
// that holds the empty text. The check that profile_image equals "" depends on this difference.
QString text(const platform::PreferenceStore& prefs, const char* key) {
  return prefs.getString(QString::fromUtf8(key)).value_or(QStringLiteral("<absent>"));
}

TEST(AccountSession, ASignInStoresTheSessionTheTokenAndTheProfile) {
  AccountEnv env;
  auto& account = env.backend.addAccount("amin@zemlora.in", "pw", "amin1");
  account.name = "Ram Amin";
  account.bio = "Surveyor";
  account.mobile = "9876543210";
  account.todayTime = "08:30";
  account.emailVerified = true;
  // Leftovers of an earlier user's work list. They are planted before the sign-in because storing
  // a new session has to drop them, or the new user would start with cached works that belong to
  // somebody else.
  env.prefs.setString("works_cache", "[{\"id\":\"old\"}]");
  env.prefs.setBool("work_first_load_done", true);

  const nlohmann::json answer = test::runTask(env.auth.login("amin@zemlora.in", "pw"));
  // The login answer alone doesn't fill the profile keys: store sends the request to
  // /auth/get-profile itself, which is why the name, bio and mobile set on the fake account show
  // up in the preferences below.
  test::runTask(env.session.store(answer, false));

  EXPECT_TRUE(env.account.isSignedIn());
  EXPECT_EQ(text(env.prefs, "user_id"), "amin1");
  EXPECT_EQ(text(env.prefs, "email"), "amin@zemlora.in");
  EXPECT_EQ(text(env.prefs, "today_time"), "08:30");
  EXPECT_FALSE(env.prefs.contains("tomorrow_time"));  // sent as the empty text
  EXPECT_EQ(env.prefs.getBool("is_google_user"), false);
  EXPECT_EQ(text(env.prefs, "name"), "Ram Amin");
  EXPECT_EQ(text(env.prefs, "bio"), "Surveyor");
  EXPECT_EQ(text(env.prefs, "mobile"), "9876543210");
  EXPECT_EQ(text(env.prefs, "profile_image"), "");
  EXPECT_EQ(env.prefs.getBool("email_verified"), true);
  EXPECT_EQ(env.prefs.getBool("mobile_verified"), false);
  EXPECT_FALSE(env.prefs.contains("works_cache"));
  EXPECT_FALSE(env.prefs.contains("work_first_load_done"));
  // The token is in the credential store alone.
  EXPECT_EQ(env.credentials.secrets.value("token"), env.backend.tokenOf("amin@zemlora.in"));
  EXPECT_FALSE(env.prefs.contains("token"));
  // Proves that the profile request carried the token from this very answer. Calling at(0) also
  // requires that such a request was sent.
  EXPECT_EQ(env.backend.requestsTo("/auth/get-profile").at(0).header("Authorization"),
            "Bearer " + env.backend.tokenOf("amin@zemlora.in").toUtf8());
}

TEST(AccountSession, AVerifiedFlagGivenAsTextCountsFalse) {
  AccountEnv env;
  env.backend.addAccount("amin@zemlora.in", "pw", "amin1");
  test::runTask(env.tokens.write("t"));
  // Despite its name, refuseNext scripts the next answer for a path with whatever status it is
  // given. Here that is a 200 whose flags have mixed types: the text "true" must be stored as
  // false, while the real boolean true stays true.
  env.backend.refuseNext("/auth/get-profile",
                         {200, R"({"name":null,"email_verified":"true","mobile_verified":true})", "application/json"});
  nlohmann::json answer{{"success", true}, {"user_id", "amin1"}, {"email", "amin@zemlora.in"}, {"access_token", "t"}};
  test::runTask(env.session.store(answer, true));
  EXPECT_EQ(env.prefs.getBool("email_verified"), false);
  EXPECT_EQ(env.prefs.getBool("mobile_verified"), true);
  EXPECT_EQ(env.prefs.getBool("is_google_user"), true);
  // A null name is stored as the empty text. Had the key been left out, the helper would have
  // returned "<absent>" instead.
  EXPECT_EQ(text(env.prefs, "name"), "");
}

// A step that fails undoes the session: nothing says "signed in" without a whole session behind it.
TEST(AccountSession, AFailedStepLeavesNoHalfSession) {
  // One way for storing to fail. An empty arrange means the answer itself is the fault, so the
  // loop tests the function before calling it; calling an empty std::function would throw.
  struct Case {
    const char* name;
    std::function<void(AccountEnv&)> arrange;
    nlohmann::json answer;
    const char* failure;
  };
  // The base answer that would succeed. The broken variants are copies with one change, so a
  // failure can be traced to that change.
  const nlohmann::json good{{"success", true}, {"user_id", "amin1"}, {"email", "amin@zemlora.in"}, {"access_token", "t"}};
  nlohmann::json noToken = good;
  noToken.erase("access_token");
  nlohmann::json numericId = good;
  numericId["user_id"] = 7;
  const Case cases[] = {
      {"profile refused", [](AccountEnv& env) { env.backend.refuseNext("/auth/get-profile", {500, "{}", "application/json"}); },
       good, "Exception: Failed to fetch profile"},
      {"no token in the answer", {}, noToken, "Exception: Token missing, please login again"},
      {"user id not a text", {}, numericId, "The sign-in answer has no text \"user_id\""},
      {"no credential store", [](AccountEnv& env) { env.credentials.available = false; }, good,
       "The system's credential store (keyring) is not available"},
  };
  for (const Case& c : cases) {
    // A new environment for each case, so a refusal scripted for one row or a switched-off
    // credential store can't leak into the next.
    AccountEnv env;
    env.backend.addAccount("amin@zemlora.in", "pw", "amin1");
    // A setting that isn't part of the session. It shows that undoing a failed sign-in removes
    // only session keys and doesn't empty the whole preference store.
    env.prefs.setBool("isHindi", true);
    if (c.arrange) c.arrange(env);
    EXPECT_EQ(failureOf(env.session.store(c.answer, false)), c.failure) << c.name;
    EXPECT_FALSE(env.account.isSignedIn()) << c.name;
    // Walks the list the session class itself publishes, so a key added there is covered by this
    // check without a change here.
    for (const QString& key : AccountSession::sessionKeys()) EXPECT_FALSE(env.prefs.contains(key)) << c.name << key.toStdString();
    // Looks into the fake's map directly, which also works in the case where the credential store
    // was made unavailable.
    EXPECT_FALSE(env.credentials.secrets.contains("token")) << c.name;
    EXPECT_EQ(env.prefs.getBool("isHindi"), true) << c.name;
  }
}

TEST(AccountSession, SignOutRemovesTheSessionAndKeepsTheUsersLocalWork) {
  AccountEnv env;
  env.backend.addAccount("amin@zemlora.in", "pw", "amin1");
  test::runTask(env.session.store(test::runTask(env.auth.login("amin@zemlora.in", "pw")), false));
  // Mixes one key that goes with the session, the works cache, with settings and local work that
  // must outlive it. The isHindi flag, the history, the map projects, the state and the device id
  // are each read back after the sign-out.
  env.prefs.setString("works_cache", "[]");
  env.prefs.setBool("isHindi", true);
  env.prefs.setStringList("calculation_history", {"entry"});
  env.prefs.setString("saved_map_projects", "[]");
  env.prefs.setString("selected_state", "Bihar");
  env.prefs.setString("zemlora_device_id", "zemlora_unknown_1");

  test::runTask(env.session.signOut());
  EXPECT_FALSE(env.account.isSignedIn());
  for (const QString& key : AccountSession::sessionKeys()) EXPECT_FALSE(env.prefs.contains(key)) << key.toStdString();
  EXPECT_TRUE(env.credentials.secrets.isEmpty());
  EXPECT_EQ(env.prefs.getBool("isHindi"), true);
  EXPECT_EQ(env.prefs.getStringList("calculation_history"), QStringList{"entry"});
  EXPECT_TRUE(env.prefs.contains("saved_map_projects"));
  EXPECT_TRUE(env.prefs.contains("selected_state"));
  EXPECT_EQ(env.prefs.getString("zemlora_device_id"), "zemlora_unknown_1");
}

TEST(SessionTokenStore, ATokenLeftInThePreferenceFileMovesToTheCredentialStore) {
  AccountEnv env;
  env.prefs.setString("token", "from-an-older-build");
  // Reading is what triggers the move: the caller gets the old token, and by the time the task
  // ends the token has left the preferences and sits in the credential store.
  EXPECT_EQ(test::runTask(env.tokens.read()), "from-an-older-build");
  EXPECT_FALSE(env.prefs.contains("token"));
  EXPECT_EQ(env.credentials.secrets.value("token"), "from-an-older-build");

  // Without a store the old token stays where it was rather than being lost.
  env.prefs.setString("token", "again");
  // The move has to write to the new store before it deletes the old copy. With the store switched
  // off the read fails, and the preference must still hold "again".
  env.credentials.available = false;
  EXPECT_FALSE(failureOf(env.tokens.read()).isEmpty());
  EXPECT_EQ(env.prefs.getString("token"), "again");
}

}  // namespace
}  // namespace zemlora
