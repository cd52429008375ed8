#pragma once

#include <QString>
#include <QWidget>

#include "ui/shell/shell.h"

class QPushButton;

namespace zemlora {

// The in-app page of a portal. This build has no in-app web view, so the page says so plainly and
// offers the portal in the browser instead.
class PortalWebViewScreen : public QWidget {
  Q_OBJECT
public:
  PortalWebViewScreen(Shell shell, QString title, QString url, bool showAppBar, QWidget* parent = nullptr);

  QString title() const { return _title; }
  QString url() const { return _url; }
  QPushButton* browserButton() const { return _browser; }

private:
  Shell _shell;
  QString _title;
  QString _url;
  QPushButton* _browser = nullptr;
};

}  // namespace zemlora
