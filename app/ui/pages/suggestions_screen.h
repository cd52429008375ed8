#pragma once

#include <QUrl>
#include <QWidget>

#include "ui/shell/shell.h"

namespace zemlora {

// Hands the user over to the maker's suggestions web page: once the page has been drawn it asks the
// system to open that page in the default browser, and says so. English only.
class SuggestionsScreen : public QWidget {
  Q_OBJECT
public:
  explicit SuggestionsScreen(Shell shell, QWidget* parent = nullptr);

  // The website setting followed by "/suggestions/".
  static QUrl suggestionsUrl(const QString& website);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void openInBrowser();

  Shell _shell;
  bool _opened = false;
};

}  // namespace zemlora
