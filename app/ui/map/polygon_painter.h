#pragma once

#include <optional>

#include <QFont>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPointF>

#include "core/geometry/plane.h"
#include "core/location_units/measuring_unit_model.h"

class QPainter;

namespace zemlora {

class MapCanvasView;

// Draws everything that lies over the plan: the scale line, the plots with their selection, the
// side midpoints offered in edit mode, the plot being drawn, the vertex letters and the side
// lengths. It draws in screen pixels through the canvas's view, so lines, dots and labels keep
// their size at every zoom, and leaves out what lies outside the visible part of the canvas. It
// keeps nothing between paints but the small pictures of the dots, letters and labels it has
// drawn, so a repaint lays out and antialiases none of them again.
//
// While something is dragged the canvas paints in two layers: what stands still once, into a
// picture it keeps, and on every move only what moves (`Layer`).
class PolygonPainter {
public:
  using Plot = geometry::Polygon;

  // Plot indices in `moving`: −1 stands for the working points, −2 for the scale line.
  static constexpr int kWorking = -1;
  static constexpr int kScaleLine = -2;
  enum class Layer { All, Still, Moving };

  struct Input {
    const QList<Plot>* plots = nullptr;
    const Plot* currentPoints = nullptr;
    bool isClosed = false;
    std::optional<double> scaleFactor;  // none: side labels in canvas pixels, never in feet
    std::optional<QPointF> scalePointA;
    std::optional<QPointF> scalePointB;
    bool scalingMode = false;
    bool editMode = false;
    std::optional<MeasuringUnitModel> sideUnit;
    std::optional<int> selectedPlotIndex;
    QList<int> selectedPlotIndices;
    Plot pathPoints;
    bool showMidpoints = false;
    Layer layer = Layer::All;
    QList<int> moving;
    // Whether plot `index` (or kWorking, kScaleLine) belongs to this paint's layer.
    bool paints(int index) const {
      return layer == Layer::All || (layer == Layer::Moving) == moving.contains(index);
    }
  };

  PolygonPainter();

  // `visibleCanvas`: the canvas rectangle on show (canvas pixels); empty paints everything.
  void paint(QPainter& painter, const Input& input, const MapCanvasView& view, const QRectF& visibleCanvas = {});
  // One plot's area label with its top-left corner 60 left of and 20 above `screenAnchor`.
  void paintAreaLabel(QPainter& painter, const QPointF& screenAnchor, const QString& text);

  // A side label's width in screen pixels.
  double labelWidth(const QString& text);

private:
  enum class Sprite { Dot, Midpoint, Letter, Label, Area };
  void drawPolygon(QPainter& painter, const Plot& points, const MapCanvasView& view, const QColor& stroke, bool closed,
                   bool selected);
  // The picture of one dot, letter or label at the painter's pixel ratio, made on first use.
  const QImage& sprite(Sprite kind, const QString& text, double pixelRatio);
  QImage drawSprite(Sprite kind, const QString& text, double pixelRatio) const;
  const QImage& rotatedLabel(const QString& text, double angle, double pixelRatio);
  QSizeF textSize(QHash<QString, QSizeF>& cache, const QFont& font, const QString& text);

  QFont _letterFont;
  QFont _labelFont;
  QFont _areaFont;
  struct SpriteKey {
    Sprite kind;
    int quarterDegrees;
    double pixelRatio;
    QString text;
    bool operator==(const SpriteKey&) const = default;
    friend size_t qHash(const SpriteKey& key, size_t seed = 0) {
      return qHashMulti(seed, static_cast<int>(key.kind), key.quarterDegrees, key.pixelRatio, key.text);
    }
  };
  QHash<QString, QSizeF> _letterSizes;
  QHash<QString, QSizeF> _labelSizes;
  QHash<SpriteKey, QImage> _sprites;
};

}  // namespace zemlora
