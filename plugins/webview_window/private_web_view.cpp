#include "webview_window/private_web_view.h"

#include <QChildEvent>
#include <QFocusEvent>
#include <QPointer>
#include <QTimer>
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
  // A click anywhere on the page comes up to the view, which hands the keys to the page.
  setFocusPolicy(Qt::StrongFocus);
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

namespace terrawick::plugins {

QWidget* PrivateWebView::pageWidget() const {
  for (QObject* child : children())
    if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isHidden()) return widget;
  return nullptr;
}

bool PrivateWebView::event(QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    if (auto* widget = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) {
      // Set up once the engine has finished making it.
      QPointer<QWidget> added(widget);
      QTimer::singleShot(0, this, [this, added] {
        if (!added || added->parentWidget() != this) return;
        // The keys were in the page's old widget (or on their way to it): they went up to a
        // container when it went away.
        QWidget* focus = window()->focusWidget();
        if (!focus || focus == this || focus->isAncestorOf(this)) added->setFocus(Qt::OtherFocusReason);
      });
    }
  }
  return QWebEngineView::event(event);
}

void PrivateWebView::focusInEvent(QFocusEvent* event) {
  if (QWidget* page = pageWidget()) page->setFocus(event->reason());
  else QWebEngineView::focusInEvent(event);
}

}  // namespace terrawick::plugins
