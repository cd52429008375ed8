#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace zemlora {

// The in-app page of a portal: the web-view plugin's page under a thin load-progress bar. A build
// without a web engine, an address that is not http or https, or a page that fails to load says so
// plainly and offers the portal in the browser where its address allows.
class PortalWebViewScreen : public QWidget {
  Q_OBJECT
public:
  PortalWebViewScreen(Shell shell, QString title, QString url, bool showAppBar, QWidget* parent = nullptr);

  QString title() const { return _title; }
  QString url() const { return _url; }
  // None while the page shows, or when the address cannot go to a browser.
  QPushButton* browserButton() const;
  QWidget* page() const { return _page; }
  QProgressBar* progressBar() const { return _progressBar; }
  // The text shown instead of the page; empty while the page shows.
  QString message() const;
  int progress() const { return _progress; }

private:
  QWidget* buildNotice(QWidget* parent);
  void showNotice(const QString& message);
  void setProgress(int percent);

  Shell _shell;
  QString _title;
  QString _url;
  QStackedWidget* _stack = nullptr;
  QWidget* _notice = nullptr;
  QLabel* _message = nullptr;
  QPushButton* _browser = nullptr;
  QProgressBar* _progressBar = nullptr;
  QPointer<QWidget> _page;
  int _progress = 0;
};

}  // namespace zemlora
