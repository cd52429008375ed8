#pragma once

#include <QString>
#include <Qt>

#include "ui/shell/shell.h"

class QFrame;
class QWidget;

namespace zemlora {

// What the account screens share: a title bar with the logo badge and a back arrow that pops the
// screen, over a page that scrolls. Lays out `screen` and returns the page for it to fill.
QWidget* buildAccountPage(QWidget* screen, Shell shell, const QString& title, bool showBack);

// A white, rounded card at most `maxWidth` wide, centred across `page` (which it lays out).
QFrame* addCentredCard(QWidget* page, const QString& objectName, int maxWidth, Qt::Alignment alignment = {});

}  // namespace zemlora
