/*
 * Owns the application's shared services and hands out references to them. The constructor sets up
 * preferences, HTTP client and credential store, because the later objects are built on these; the
 * others are created by their accessor's first call, which also creates whatever they depend on.
 * Asking for the account session, for example, brings up the token store, the configuration, the
 * auth service and the account state. The accessors check and create without a lock, so they
 * belong on one thread. The destructor is defined here because the owning pointers need the
 * complete types, which the header only declares.
 */
#include "core/app/app_context.h"

#include "core/account/account_session.h"
#include "core/account/account_state.h"
#include "core/account/auth_service.h"
#include "core/account/session_token_store.h"
#include "platform/keychain_credential_store.h"
#include "core/app/app_config.h"
#include "core/app/app_language.h"
#include "core/keypad/calculator_state.h"
#include "core/keypad/calculator_visibility.h"
#include "core/location_units/global_area_unit_provider.h"
#include "core/partition/batwara_project_storage.h"
#include "core/portals/online_portal_provider.h"
#include "platform/network_http_client.h"
#include "platform/preference_store.h"
#include "quarn/quarn_impl.h"
#include "core/promo/promo_slider_service.h"
#include "core/work/work_service.h"

namespace zemlora {

// _services is declared first and so is filled first; the client and the credentials are then
// moved out of it. From then on _http and _credentials are the ones to use, as the fields in
// _services are empty.
AppContext::AppContext(Services services, QObject* parent)
    : QObject(parent),
      _services(std::move(services)),
      _preferences(std::make_unique<platform::PreferenceStore>(_services.preferenceFile)),
      _http(std::move(_services.http)),
      _credentials(std::move(_services.credentials)) {
  if (!_credentials) _credentials = std::make_shared<platform::KeychainCredentialStore>(QStringLiteral("Zemlora"));
  // The timeout, the deadline and the local root are set on the built-in client only; a client
  // passed in keeps its own limits.
  if (!_http) {
    auto network = std::make_shared<platform::NetworkHttpClient>();
    network->setTransferTimeout(_services.settings.requestTimeoutMs());
    network->setDeadline(static_cast<int>(
        _services.settings.integer("requestDeadlineMs", platform::NetworkHttpClient::kDefaultDeadlineMs)));
    // With no data folder configured, no local root is added.
    if (!_services.settings.dataFolder().isEmpty()) network->addLocalRoot(_services.settings.dataFolder());
    _http = std::move(network);
  }
}

// Members go in reverse order: the shared state first, the box store (which lets its queued writes
// reach the files) before the preference store.
AppContext::~AppContext() = default;

// Creates the store without giving it a folder; starting it is a separate step for the caller.
quarn::QuarnImpl& AppContext::boxStore() {
  if (!_boxStore) _boxStore = std::make_unique<quarn::QuarnImpl>();
  return *_boxStore;
}

namespace {

// The task is taken by value so that it lives in this coroutine's frame until it ends. Nobody
// awaits the outer task, so an exception would reach no one; it is logged here instead.
QCoro::Task<> startDetached(QCoro::Task<> task) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning("%s", error.what());
  }
}

}  // namespace

AccountState& AppContext::account() {
  if (!_account) _account = std::make_unique<AccountState>(*_preferences);
  return *_account;
}

SessionTokenStore& AppContext::sessionTokens() {
  if (!_sessionTokens) _sessionTokens = std::make_unique<SessionTokenStore>(*_credentials, *_preferences);
  return *_sessionTokens;
}

AuthService& AppContext::auth() {
  // appConfig() creates the configuration if needed but does not load it, so the service may exist
  // before there is a backend address.
  if (!_auth) _auth = std::make_unique<AuthService>(*_http, appConfig(), sessionTokens(), *_preferences);
  return *_auth;
}

AccountSession& AppContext::accountSession() {
  if (!_accountSession)
    _accountSession = std::make_unique<AccountSession>(*_preferences, sessionTokens(), auth(), account());
  return *_accountSession;
}

WorkService& AppContext::works() {
  if (!_works) _works = std::make_unique<WorkService>(*_http, appConfig(), sessionTokens(), *_preferences);
  return *_works;
}

AppConfig& AppContext::appConfig() {
  if (!_appConfig) _appConfig = std::make_unique<AppConfig>(*_http, _services.settings);
  return *_appConfig;
}

PromoSliderService& AppContext::promoSlides() {
  if (!_promoSlides) _promoSlides = std::make_unique<PromoSliderService>(*_preferences, *_http, _services.settings);
  return *_promoSlides;
}

GlobalAreaUnitProvider& AppContext::unitProvider() {
  if (!_unitProvider) {
    // Stored before loading starts, because the coroutine runs at once up to its first suspension
    // and a nested unitProvider() call must find this object. Later calls skip the block, so
    // loading starts once.
    _unitProvider = std::make_unique<GlobalAreaUnitProvider>(*_preferences, *_http, _services.settings);
    startDetached(_unitProvider->init());  // not awaited: views follow its changed()
  }
  return *_unitProvider;
}

AppLanguage& AppContext::language() {
  if (!_language) _language = std::make_unique<AppLanguage>(*_preferences);
  return *_language;
}

OnlinePortalProvider& AppContext::portalProvider() {
  if (!_portalProvider) _portalProvider = std::make_unique<OnlinePortalProvider>(preferences(), http(), settings());
  return *_portalProvider;
}

}  // namespace zemlora

namespace zemlora {

CalculatorState& AppContext::calculatorState() {
  if (!_calculatorState) _calculatorState = std::make_unique<CalculatorState>(*_preferences);
  return *_calculatorState;
}

CalculatorVisibility& AppContext::calculatorVisibility() {
  if (!_calculatorVisibility) _calculatorVisibility = std::make_unique<CalculatorVisibility>();
  return *_calculatorVisibility;
}

BatwaraProjectStorage& AppContext::partitionProjects() {
  // The folder is determined on the first call and stays the same for the life of the context.
  if (!_partitionProjects) _partitionProjects = std::make_unique<BatwaraProjectStorage>(BatwaraProjectStorage::defaultFolder());
  return *_partitionProjects;
}

QString AppContext::logoFile() const {
  // Only joins the path; whether the file exists is not checked.
  return _services.settings.dataFolder() + QStringLiteral("/assets/Land_area_logo-removebg-preview.png");
}

}  // namespace zemlora
