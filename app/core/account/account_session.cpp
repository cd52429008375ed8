/*
 * Turns a sign-in answer into a stored session and takes it down again. store() runs write() and,
 * when any step throws, removes the keys and the token before passing the failure on. write()
 * checks the answer, saves the token, then the user's keys, then the fetched profile, and sets the
 * signed-in flag last. That order matters, because the profile request reads its token back from
 * the token store. signOut() shares removeKeys() with the failure path, so both clear the same
 * list.
 */
#include "core/account/account_session.h"

#include <exception>

#include "core/account/account_state.h"
#include "core/account/auth_service.h"
#include "core/account/session_token_store.h"
#include "platform/preference_store.h"

namespace zemlora {

namespace {

QString key(const char* name) { return QString::fromUtf8(name); }

// The type is checked before get(), so a number or null under the name gives this message instead
// of a JSON library error.
QString requiredText(const nlohmann::json& answer, const char* name) {
  const auto value = answer.find(name);
  if (value == answer.end() || !value->is_string())
    throw std::runtime_error(std::string("The sign-in answer has no text \"") + name + "\"");
  return QString::fromStdString(value->get<std::string>());
}

// Absent or null: the empty text; any other value must be a text.
QString optionalText(const nlohmann::json& answer, const char* name) {
  const auto value = answer.find(name);
  if (value == answer.end() || value->is_null()) return {};
  if (!value->is_string()) throw std::runtime_error(std::string("The answer's \"") + name + "\" is not a text");
  return QString::fromStdString(value->get<std::string>());
}

}  // namespace

AccountSession::AccountSession(platform::PreferenceStore& preferences, SessionTokenStore& tokens, AuthService& auth,
                               AccountState& account)
    : _preferences(preferences), _tokens(tokens), _auth(auth), _account(account) {}

// Both sign-out and a failed sign-in clear exactly this list. A new key that write() stores must
// be added here too, or it outlives the session.
QStringList AccountSession::sessionKeys() {
  return {key(AccountState::kLoggedInKey), key("user_id"), key("email"), key("today_time"), key("tomorrow_time"),
          key("is_google_user"), key("name"), key("bio"), key("mobile"), key("profile_image"),
          key("email_verified"), key("mobile_verified"), key("works_cache"), key("work_first_load_done"),
          key("work_pending_changes")};
}

void AccountSession::removeKeys() {
  for (const QString& name : sessionKeys()) _preferences.remove(name);
}

// The failure is kept in an exception_ptr because C++ does not allow co_await inside a catch
// block, and the token removal has to be awaited.
QCoro::Task<> AccountSession::store(nlohmann::json answer, bool googleUser) {
  std::exception_ptr failure;
  try {
    co_await write(std::move(answer), googleUser);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // Runs on every failure, even one before the first write, so a session stored earlier is cleared
  // as well.
  removeKeys();
  try {
    co_await _tokens.remove();
  } catch (const std::exception&) {
    // The store that refused the token may refuse its removal too; the step's own failure is told.
  }
  std::rethrow_exception(failure);
}

QCoro::Task<> AccountSession::write(nlohmann::json answer, bool googleUser) {
  if (!answer.is_object()) throw std::runtime_error(AuthService::kNotAnObject);
  // The cached works and pending changes go first, so data kept for an earlier user is not carried
  // into the new session.
  _preferences.remove(key("work_first_load_done"));
  _preferences.remove(key("works_cache"));
  _preferences.remove(key("work_pending_changes"));
  // All three texts are read before the token is written, so an answer without user_id fails while
  // the credential store is still untouched.
  const QString userId = requiredText(answer, "user_id");
  const QString email = requiredText(answer, "email");
  const QString token = optionalText(answer, "access_token");
  // The token first: without a credential store there is no session to begin.
  co_await _tokens.write(token);
  _preferences.setString(key("user_id"), userId);
  _preferences.setString(key("email"), email);
  for (const char* name : {"today_time", "tomorrow_time"}) {
    const QString time = optionalText(answer, name);
    // A time the answer leaves out, or gives as null or empty, deletes the stored one, so no value
    // from an earlier session remains.
    if (time.isEmpty()) _preferences.remove(key(name));
    else _preferences.setString(key(name), time);
  }
  _preferences.setBool(key("is_google_user"), googleUser);

  // getProfile() takes its bearer token from the token store, so it can only work after the token
  // write above.
  const nlohmann::json profile = co_await _auth.getProfile();
  // The four texts are read before any is stored, so a bio that is a number fails before the first
  // profile key is written.
  const QString name = optionalText(profile, "name");
  const QString bio = optionalText(profile, "bio");
  const QString mobile = optionalText(profile, "mobile");
  const QString image = optionalText(profile, "profile_image");
  _preferences.setString(key("name"), name);
  _preferences.setString(key("bio"), bio);
  _preferences.setString(key("mobile"), mobile);
  _preferences.setString(key("profile_image"), image);
  // Only a JSON true counts: an absent field, null, 1 or the text "true" is stored as false.
  _preferences.setBool(key("email_verified"), profile.value("email_verified", nlohmann::json()) == true);
  _preferences.setBool(key("mobile_verified"), profile.value("mobile_verified", nlohmann::json()) == true);
  // Signed in last, so screens that follow the flag see a whole session.
  _account.setSignedIn(true);
}

QCoro::Task<> AccountSession::signOut() {
  // The keys, the login flag among them, go before the awaited token removal, so they are gone
  // even if that step throws.
  removeKeys();
  _preferences.remove(key(SessionTokenStore::kName));
  co_await _tokens.remove();
}

}  // namespace zemlora
