#pragma once

#include <memory>

#include <QObject>

#include "platform/host_info.h"
#include "platform/plugin_directory.h"
#include "platform/settings.h"

namespace zemlora::platform {
class CredentialStore;
class HttpClient;
class PreferenceStore;
}  // namespace zemlora::platform

namespace zemlora::quarn {
class QuarnImpl;
}

namespace zemlora {

class AccountSession;
class AccountState;
class AuthService;
class SessionTokenStore;
class AppConfig;
class AppLanguage;
class BatwaraProjectStorage;
class CalculatorState;
class CalculatorVisibility;
class GlobalAreaUnitProvider;
class OnlinePortalProvider;
class PromoSliderService;
class WorkService;

// Everything the application shares: the platform services, and the shared observable state, each
// object created the first time something reads it and kept until the context goes (program end).
class AppContext : public QObject {
  Q_OBJECT
public:
  struct Services {
    platform::Settings settings;
    platform::HostInfo hostInfo;
    platform::PluginDirectory plugins;
    QString preferenceFile;
    // The way to the hosts; none: the network client with the settings' limits. The context takes
    // it over and lets it go before the preference store.
    std::shared_ptr<platform::HttpClient> http;
    // The operating system's credential store; none: the keychain.
    std::shared_ptr<platform::CredentialStore> credentials = nullptr;
  };

  explicit AppContext(Services services, QObject* parent = nullptr);
  ~AppContext() override;

  const platform::Settings& settings() const { return _services.settings; }
  // The program's logo among the bundled assets (title bars, side bar, pages, reports).
  QString logoFile() const;
  const platform::HostInfo& hostInfo() const { return _services.hostInfo; }
  const platform::PluginDirectory& plugins() const { return _services.plugins; }
  platform::PreferenceStore& preferences() const { return *_preferences; }
  platform::HttpClient& http() const { return *_http; }

  // The box store: started in the documents folder at start-up, open for the program's lifetime.
  quarn::QuarnImpl& boxStore();

  // Whether someone is signed in.
  AccountState& account();
  // The account services: the session token, the account API, and starting and ending a session.
  SessionTokenStore& sessionTokens();
  AuthService& auth();
  AccountSession& accountSession();
  // The work records of the signed-in user: the backend's calls and the local cache. One for the
  // program, so a status change still being sent outlives the screen that made it.
  WorkService& works();
  // The remote app configuration; the splash loads it once per start.
  AppConfig& appConfig();
  PromoSliderService& promoSlides();
  // Created on first read; its tables then start loading in the background.
  GlobalAreaUnitProvider& unitProvider();
  AppLanguage& language();
  OnlinePortalProvider& portalProvider();
  CalculatorState& calculatorState();
  CalculatorVisibility& calculatorVisibility();
  // The partition projects in the documents folder; one store, so a deletion waiting for its undo
  // time is known to every screen that lists projects.
  BatwaraProjectStorage& partitionProjects();

private:
  Services _services;
  std::unique_ptr<platform::PreferenceStore> _preferences;
  std::shared_ptr<platform::HttpClient> _http;
  std::unique_ptr<quarn::QuarnImpl> _boxStore;
  std::shared_ptr<platform::CredentialStore> _credentials;
  std::unique_ptr<AccountState> _account;
  std::unique_ptr<SessionTokenStore> _sessionTokens;
  std::unique_ptr<AuthService> _auth;
  std::unique_ptr<AccountSession> _accountSession;
  std::unique_ptr<WorkService> _works;
  std::unique_ptr<AppConfig> _appConfig;
  std::unique_ptr<PromoSliderService> _promoSlides;
  std::unique_ptr<GlobalAreaUnitProvider> _unitProvider;
  std::unique_ptr<AppLanguage> _language;
  std::unique_ptr<OnlinePortalProvider> _portalProvider;
  std::unique_ptr<BatwaraProjectStorage> _partitionProjects;
  std::unique_ptr<CalculatorState> _calculatorState;
  std::unique_ptr<CalculatorVisibility> _calculatorVisibility;
};

}  // namespace zemlora
