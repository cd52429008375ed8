#include "webview_window/private_web_view.h"

#include <QWebEngineProfile>
#include <QWebEngineSettings>

#include "webview_window/guarded_web_page.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace terrawick::plugins {

void PrivateWebView::prepareWebEngine() {
#ifdef Q_OS_UNIX
  // Chromium refuses to start its sandbox as root (as in CI containers); there, and only there, the
  // renderers run without it. Web security itself stays on.
  if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
#endif
}

PrivateWebView::PrivateWebView(QWidget* parent) : QWebEngineView(parent) {
  prepareWebEngine();
  _profile = new QWebEngineProfile(this);  // no storage name: off the record
  _profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  _profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  _page = new GuardedWebPage(_profile, this);
  _page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  _page->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  setPage(_page);
}

PrivateWebView::~PrivateWebView() {
  // The page must go before its profile.
  delete _page;
  delete _profile;
}

}  // namespace terrawick::plugins
