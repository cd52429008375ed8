#pragma once

#include <QFrame>
#include <QList>
#include <QPointF>

class QLabel;
class QPushButton;

namespace zemlora {

// The angle finder's result: the area, the interior angle at every corner, and the button that
// carries the plot into the partition editor.
class GeometryResultCard : public QFrame {
  Q_OBJECT
public:
  GeometryResultCard(double area, QList<double> interiorAngles, QList<QPointF> polygonPoints,
                     QWidget* parent = nullptr);

  QLabel* areaLabel() const { return _area; }
  QList<QLabel*> angleChips() const { return _chips; }
  QPushButton* applyButton() const { return _apply; }
  const QList<QPointF>& polygonPoints() const { return _points; }

signals:
  // All n + 1 points as the solver gave them: feet, y up, the last where the walk ended.
  void applyRequested(const QList<QPointF>& polygon);

private:
  QList<QPointF> _points;
  QLabel* _area;
  QList<QLabel*> _chips;
  QPushButton* _apply;
};

}  // namespace zemlora
