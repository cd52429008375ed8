#pragma once

#include <nlohmann/json.hpp>
#include <qcoro/qcorotask.h>

#include <QStringList>

namespace zemlora::platform {
class PreferenceStore;
}

namespace zemlora {

class AccountState;
class AuthService;
class SessionTokenStore;

// Starting and ending a session: what a sign-in writes (the session keys, the token in the
// credential store, the profile) and what a sign-out removes (the same, and the user's online data),
// leaving every other setting of the program alone.
class AccountSession {
public:
  AccountSession(platform::PreferenceStore& preferences, SessionTokenStore& tokens, AuthService& auth,
                 AccountState& account);

  // Stores the session of a sign-in answer and then the profile. A failing step fails the whole and
  // undoes what the earlier steps wrote, so no half-made session is left signed in.
  QCoro::Task<> store(nlohmann::json answer, bool googleUser);
  // Removes the token and the session's keys; land units, language, history, maps and projects stay.
  QCoro::Task<> signOut();

  // The keys a session owns, and the online data of the user kept beside them.
  static QStringList sessionKeys();

private:
  QCoro::Task<> write(nlohmann::json answer, bool googleUser);
  void removeKeys();

  platform::PreferenceStore& _preferences;
  SessionTokenStore& _tokens;
  AuthService& _auth;
  AccountState& _account;
};

}  // namespace zemlora
