#pragma once

#include <optional>

#include <QList>
#include <QPointF>
#include <QSizeF>

namespace zemlora {

// One fit for all the plots of a report page: scaled alike so the group fills at most 80 % of the
// area in its limiting direction, and centred. Plot coordinates grow downward.
class PlotFit {
public:
  using Plot = QList<QPointF>;

  // The plot area on the page, which taps are measured against too.
  static constexpr double kAreaWidth = 595;
  static constexpr double kAreaHeight = 300;

  PlotFit(const QList<Plot>& plots, QSizeF area);

  QPointF map(QPointF point) const { return {_offset.x() + (point.x() - _min.x()) * _scale, _offset.y() + (point.y() - _min.y()) * _scale}; }
  Plot map(const Plot& plot) const;
  double scale() const { return _scale; }

  // The first plot, in list order, whose fitted outline holds `point` (relative to the plot area of
  // kAreaWidth × kAreaHeight); none when the point is inside no plot.
  static std::optional<int> plotAt(const QList<Plot>& plots, QPointF point);

private:
  QPointF _min;
  QPointF _offset;
  double _scale = 1;
};

}  // namespace zemlora
