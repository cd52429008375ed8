#pragma once

#include <QObject>

class QAbstractButton;
class QCoreApplication;

namespace zemlora {

// Outside a dialog a push button takes only Space; this lets Enter press it too.
class EnterKeyPress : public QObject {
  Q_OBJECT
public:
  // Installs itself on `button` (and is owned by it).
  static void install(QAbstractButton* button);
  // Lets Enter press whichever button has the focus, anywhere in the program (owned by `application`).
  static void installForEveryButton(QCoreApplication* application);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  EnterKeyPress(QObject* parent, bool focusedOnly) : QObject(parent), _focusedOnly(focusedOnly) {}

  bool _focusedOnly;
};

}  // namespace zemlora
