/*
 * Builds the sign-in window around a private web view and turns the page's callback signal into
 * the dialog's result. The callback prefix and its handler are in place before the first load, so
 * even an immediate redirect is caught.
 */
#include "webview_window/sign_in_dialog.h"

#include <QShortcut>
#include <QVBoxLayout>

#include "webview_window/guarded_web_page.h"
#include "webview_window/private_web_view.h"

namespace terrawick::plugins {

SignInDialog::SignInDialog(QUrl authorizeUrl, QString callbackPrefix, QString title, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("terrawick_sign_in_window"));
  setWindowTitle(title);
  setAccessibleName(title);
  resize(1280, 720);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  _view = new PrivateWebView(this);
  _view->setAccessibleName(title);
  layout->addWidget(_view);

  GuardedWebPage* page = _view->guardedPage();
  page->setCallbackPrefix(callbackPrefix);
  connect(page, &GuardedWebPage::callbackReached, this, [this](const QUrl& url) {
    // Stored before accept(), because accept() emits finished and whoever waits for that reads
    // callback() next.
    _callback = url;
    accept();
  });
  // The web view takes the keys while it has the focus; Esc must still close the window.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Window scope lets the shortcut fire while a child widget has the focus.
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QDialog::reject);

  if (GuardedWebPage::isWebAddress(authorizeUrl)) _view->load(authorizeUrl);
  _view->setFocus();
}

}  // namespace terrawick::plugins
