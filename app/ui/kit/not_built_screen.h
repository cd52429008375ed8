#pragma once

#include <QWidget>

#include "ui/shell/shell.h"

namespace zemlora {

// The honest page for a screen whose feature has not been built yet: it says so, and the back
// arrow returns to the screen below.
class NotBuiltScreen : public QWidget {
  Q_OBJECT
public:
  NotBuiltScreen(Shell shell, const QString& screenTitle, QWidget* parent = nullptr);
  QString screenTitle() const { return _screenTitle; }

private:
  QString _screenTitle;
};

}  // namespace zemlora
