#pragma once

#include <QString>
#include <QUrl>
#include <QWebEnginePage>

namespace terrawick::plugins {

// A page that goes only to http and https addresses. With a callback prefix, the first navigation
// to an address starting with it (a link, a script or a server redirect) is stopped before it
// loads and reported instead, so the address never reaches a server.
class GuardedWebPage final : public QWebEnginePage {
  Q_OBJECT
public:
  explicit GuardedWebPage(QWebEngineProfile* profile, QObject* parent = nullptr);

  void setCallbackPrefix(const QString& prefix) { _callbackPrefix = prefix; }

  static bool isWebAddress(const QUrl& url);

signals:
  void callbackReached(const QUrl& url);

protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  // Links meant for a new window open in this page: there is only the one.
  QWebEnginePage* createWindow(WebWindowType type) override;

private:
  QString _callbackPrefix;
  bool _callbackSeen = false;
};

}  // namespace terrawick::plugins
