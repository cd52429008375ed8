#pragma once

#include <QObject>

class QAbstractButton;

namespace zemlora {

// Outside a dialog a push button takes only Space; this lets Enter press it too.
class EnterKeyPress : public QObject {
  Q_OBJECT
public:
  // Installs itself on `button` (and is owned by it).
  static void install(QAbstractButton* button);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit EnterKeyPress(QObject* parent) : QObject(parent) {}
};

}  // namespace zemlora
