#pragma once

#include <functional>

#include <QLineF>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "core/partition/batwara_result.h"

namespace zemlora {

// Where the partition diagram draws what, in canvas pixels (y down), computed without a window:
// the whole plot with its corner letters, every plot with its name placed clear of the internal
// lines and of earlier names, and the internal lines.
struct BatwaraDiagramLayout {
  // The size of a bold text of the given pixel size.
  using MeasureText = std::function<QSizeF(const QString& text, int pixelSize)>;

  static constexpr int kLetterPixelSize = 12;
  static constexpr int kNamePixelSize = 14;

  struct Corner {
    QPointF dot;       // the red disc's centre
    QString letter;
    QRectF letterRect; // where the letter is written; its white backing is this grown by 2 / 1 px
  };
  struct Plot {
    QList<QPointF> outline;
    QString name;       // empty: no name
    QPointF nameCentre;
  };

  QList<QPointF> wholePlot;  // the first plot's outline; empty: no whole plot and no letters
  QList<Corner> corners;
  QList<Plot> plots;
  QList<QLineF> internalLines;

  bool isEmpty() const { return wholePlot.isEmpty() && plots.isEmpty() && internalLines.isEmpty(); }

  static BatwaraDiagramLayout compute(const BatwaraResult& result, const QSizeF& canvas, const MeasureText& measure);

  // The boundary's corners in world feet: every side's points, a corner shared by two
  // consecutive sides listed once.
  static QList<QPointF> mainBoundaryInOrder(const BatwaraResult& result);
  static bool isFarFromInternalLines(const QPointF& p, const QList<QLineF>& lines, double minimum);
};

}  // namespace zemlora
