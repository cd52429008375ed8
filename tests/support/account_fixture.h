#pragma once

#include <QDir>
#include <QFile>

#include "core/account/account_session.h"
#include "core/account/account_state.h"
#include "core/account/auth_service.h"
#include "core/account/session_token_store.h"
#include "core/app/app_config.h"
#include "fake_backend.h"
#include "memory_credential_store.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "platform/settings.h"
#include "temp_home.h"

namespace zemlora::test {

// The account services over the real network client, talking to a fake backend on loopback; the
// configuration host is a folder whose app configuration names the backend.
struct AccountEnv {
  explicit AccountEnv(bool loadConfig = true) {
    http.addLocalRoot(home.path());
    http.setTransferTimeout(2000);
    http.setDeadline(4000);
    if (loadConfig) useBackend(backend.baseUrl());
  }

  // Loads an app configuration whose backend is `baseUrl`.
  void useBackend(const QString& baseUrl) {
    QDir(home.path()).mkpath(QStringLiteral("host"));
    QFile file(home.file(QStringLiteral("host/desktop_appconfig.json")));
    file.open(QIODevice::WriteOnly);
    file.write(QByteArray::fromStdString(nlohmann::json{{"backend", {{"base_url", baseUrl.toStdString()}}}}.dump()));
    file.close();
    runTask(config.load());
  }

  TempHome home;
  FakeBackend backend;
  platform::NetworkHttpClient http;
  platform::Settings settings = platform::Settings::fromJson(
      {{"configHost", home.file(QStringLiteral("host")).toStdString()}}, home.path());
  AppConfig config{http, settings};
  platform::PreferenceStore prefs{home.file(QStringLiteral("prefs.json"))};
  MemoryCredentialStore credentials;
  SessionTokenStore tokens{credentials, prefs};
  AuthService auth{http, config, tokens, prefs, [] { return qint64(1700000000123); }};
  AccountState account{prefs};
  AccountSession session{prefs, tokens, auth, account};
};

// The message of the failure a task ends with ("" when it succeeds), as a screen shows it.
template <typename T>
QString failureOf(QCoro::Task<T> task) {
  try {
    runTask(std::move(task));
  } catch (...) {
    return failureText(std::current_exception());
  }
  return {};
}

}  // namespace zemlora::test
