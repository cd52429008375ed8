#pragma once

#include <QObject>

namespace zemlora {

// Whether the floating calculator button is shown, shared by every screen that offers it. Not
// stored: each start of the program begins with the button shown.
class CalculatorVisibility : public QObject {
  Q_OBJECT
public:
  explicit CalculatorVisibility(QObject* parent = nullptr) : QObject(parent) {}

  bool isVisible() const { return _visible; }
  void setVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    emit changed();
  }

signals:
  void changed();

private:
  bool _visible = true;
};

}  // namespace zemlora
