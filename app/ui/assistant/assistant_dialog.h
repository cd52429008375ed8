#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace zemlora {

// The content of the assistant's in-window dialogs (storage warning, rename, delete all): a bold
// title, the middle part, and the buttons at the right, each pressed by Enter as well as Space.
class AssistantDialog {
public:
  static QWidget* content(const QString& title, QWidget* middle, const QList<QPushButton*>& buttons);
};

}  // namespace zemlora
