/*
 * Publishes the web-view service chosen at compile time: the QtWebEngine one, tied to the
 * registrar's view, or the one that declines. Both branches name their object plugin, so one
 * publish call serves either.
 */
#include <QWidget>

#include "registrants.h"
#include "terrawick/plugin_registrar.h"

#ifdef TERRAWICK_HAVE_WEBENGINE
#include "webview_window/web_engine_webview_window.h"
#else
#include "webview_window/unavailable_webview_window.h"
#endif

void WebviewWindowPluginRegisterWithRegistrar(TwPluginRegistrarRef registrar) {
#ifdef TERRAWICK_HAVE_WEBENGINE
  auto* plugin =
      new terrawick::plugins::WebEngineWebviewWindow(static_cast<QWidget*>(TwPluginRegistrarGetView(registrar)));
#else
  auto* plugin = new terrawick::plugins::UnavailableWebviewWindow();
#endif
  TwPluginRegistrarPublish(registrar, static_cast<terrawick::plugins::Plugin*>(plugin));
}
