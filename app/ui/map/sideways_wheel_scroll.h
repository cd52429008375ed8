#pragma once

#include <QObject>

class QAbstractScrollArea;

namespace zemlora {

// Lets the mouse wheel scroll a one-row strip sideways: the wheel's vertical turn moves the strip's
// horizontal scroll bar, kept between its ends. Installed on the strip's viewport, owned by it.
class SidewaysWheelScroll : public QObject {
  Q_OBJECT
public:
  static void install(QAbstractScrollArea* strip);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  explicit SidewaysWheelScroll(QAbstractScrollArea* strip);
  QAbstractScrollArea* _strip;
};

}  // namespace zemlora
