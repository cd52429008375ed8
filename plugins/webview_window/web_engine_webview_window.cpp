/*
 * Runs sign-in as an awaited dialog and builds in-app pages, both on private web views. signIn
 * suspends until the dialog finishes and then takes the callback address from it; createPage
 * returns at once and reports through the caller's event functions.
 */
#include "webview_window/web_engine_webview_window.h"

#include <QApplication>
#include <QWebEngineLoadingInfo>

#include <qcoro/qcorosignal.h>

#include "webview_window/guarded_web_page.h"
#include "webview_window/private_web_view.h"
#include "webview_window/sign_in_dialog.h"

namespace terrawick::plugins {

QCoro::Task<std::optional<QUrl>> WebEngineWebviewWindow::signIn(QUrl authorizeUrl, QString callbackPrefix,
                                                                 QString title) {
  if (!GuardedWebPage::isWebAddress(authorizeUrl))
    throw PlatformError("invalid_address", QStringLiteral("The sign-in address is not a web address."));
  QWidget* parent = _view ? _view->window() : QApplication::activeWindow();
  // The parent window may delete the dialog during the wait; the QPointer then turns null and
  // sign-in ends with no address.
  QPointer<SignInDialog> dialog = new SignInDialog(std::move(authorizeUrl), std::move(callbackPrefix), std::move(title), parent);
  dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
  dialog->open();
  // finished covers both endings: the callback accepts, Esc or closing rejects and leaves the
  // address empty.
  co_await qCoro(dialog.data(), &QDialog::finished);
  if (!dialog) co_return std::nullopt;
  std::optional<QUrl> callback = dialog->callback();
  // Deletion waits for the event loop, as the dialog's own code may still be running.
  dialog->deleteLater();
  co_return callback;
}

QWidget* WebEngineWebviewWindow::createPage(QUrl url, WebPageEvents events, QWidget* parent) {
  if (!GuardedWebPage::isWebAddress(url)) return nullptr;
  auto* view = new PrivateWebView(parent);
  view->setAccessibleName(QStringLiteral("Web page"));
  if (events.progress) QObject::connect(view, &QWebEngineView::loadProgress, view, events.progress);
  if (events.finished) {
    // A navigation the page refused only stops; it is not a failure of the page.
    QObject::connect(view->page(), &QWebEnginePage::loadingChanged, view,
                     [finished = events.finished](const QWebEngineLoadingInfo& info) {
                       // Started and stopped loads match neither line and go unreported.
                       if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) finished(true);
                       if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus) finished(false);
                     });
  }
  view->load(url);
  return view;
}

}  // namespace terrawick::plugins
