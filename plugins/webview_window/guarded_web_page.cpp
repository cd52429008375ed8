#include "webview_window/guarded_web_page.h"

namespace terrawick::plugins {

GuardedWebPage::GuardedWebPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

bool GuardedWebPage::isWebAddress(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool GuardedWebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) {
  if (_callbackSeen) return false;
  if (!_callbackPrefix.isEmpty() && url.toString(QUrl::FullyEncoded).startsWith(_callbackPrefix)) {
    _callbackSeen = true;
    emit callbackReached(url);
    return false;
  }
  // Frames may show what they like inside the page's own rules; the page itself stays on the web.
  if (!isMainFrame) return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
  return isWebAddress(url);
}

QWebEnginePage* GuardedWebPage::createWindow(WebWindowType) { return this; }

}  // namespace terrawick::plugins
