#pragma once

#include <QWebEngineView>

namespace terrawick::plugins {

class GuardedWebPage;

// A web view on a profile of its own that is off the record: cookies, cache and storage live in
// memory and go with the view, so nothing of a sign-in or a portal visit stays on disk.
// The engine replaces the widget that draws the page and takes the keys as pages load; the keys
// follow the new one instead of falling back to a container around the view, and a click on the
// page gives it the keys.
class PrivateWebView final : public QWebEngineView {
  Q_OBJECT
public:
  explicit PrivateWebView(QWidget* parent = nullptr);
  ~PrivateWebView() override;

  GuardedWebPage* guardedPage() const { return _page; }

  // Chromium's sandbox cannot start for the root user; everyone else keeps it. Runs before the
  // first web engine object of the process exists.
  static void prepareWebEngine();

protected:
  bool event(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

private:
  // The engine's widget that draws the page and takes the keys.
  QWidget* pageWidget() const;

  QWebEngineProfile* _profile;
  GuardedWebPage* _page;
};

}  // namespace terrawick::plugins
