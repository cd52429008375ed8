#pragma once

#include <QAbstractButton>

namespace zemlora {

// An on/off switch in the brand colour: a checkable button drawn as a track and a thumb. Space and
// a click toggle it, like a check box.
class ToggleSwitch : public QAbstractButton {
  Q_OBJECT
public:
  explicit ToggleSwitch(const QString& accessibleName, QWidget* parent = nullptr);
  QSize sizeHint() const override;

protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace zemlora
