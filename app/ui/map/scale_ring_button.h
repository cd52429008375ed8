#pragma once

#include <QToolButton>
#include <QVariantAnimation>

namespace zemlora {

// The Scale button: a ruler over a green ring that shows how far the scale is set up (half while
// the two points are placed, whole while the distance is asked for). A change fades over 300 ms.
class ScaleRingButton : public QToolButton {
  Q_OBJECT
public:
  explicit ScaleRingButton(QWidget* parent = nullptr);

  void setProgress(double progress);
  double progress() const { return _target; }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  double _target = 0;
  double _shown = 0;
  QVariantAnimation _fade;
};

}  // namespace zemlora
