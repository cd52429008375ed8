#pragma once

#include <functional>

#include <QColor>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QSize>

class QPainter;

namespace zemlora {

// The part of the partition drawing that one drag step mostly leaves alone — the ground, the
// pieces, the boundary and the cut lines with their ends — kept as one opaque picture. After a
// change only the area where a piece or a line differs is drawn again (clipped, everything that
// reaches into it in drawing order), so a frame copies the picture and draws one strip anew
// instead of filling hundreds of pieces. The pieces are drawn in their palette colour already
// mixed with the ground at the pieces' opacity: they never overlap, so this looks the same as
// laying them translucent over the ground, without a translucent fill per piece.
class PartitionCanvasLayer {
public:
  struct Line {
    QLineF at;  // canvas pixels
    quint32 colour = 0;
    double width = 2;
    bool dashed = false;
    double endRadius = 6;
    quint32 endColourA = 0;  // the disc at `at.p1()`
    quint32 endColourB = 0;
    bool operator==(const Line& other) const = default;
    QRectF bounds() const;
  };
  struct Scene {
    QColor ground;
    QPolygonF boundary;       // canvas pixels
    QList<QPolygonF> pieces;  // canvas pixels; piece i takes palette entry i mod 8
    QList<Line> lines;        // in drawing order
  };
  // Draws a filled disc (the canvas keeps them as ready pictures).
  using DiscPainter = std::function<void(QPainter&, const QPointF& centre, double radius, quint32 colour)>;

  // When more than this share of the picture changed, it is drawn whole.
  static constexpr double kWholeRedrawShare = 0.6;

  explicit PartitionCanvasLayer(DiscPainter disc) : _disc(std::move(disc)) {}

  // Brings the picture up to date with `scene` on a canvas of `size` logical pixels at `ratio`
  // device pixels each. Returns the area drawn anew (logical pixels; empty when nothing changed).
  QRectF update(const Scene& scene, const QSize& size, qreal ratio);
  const QImage& image() const { return _image; }
  void invalidate() { _valid = false; }

  // The palette colour of piece `index` mixed with `ground` at the pieces' opacity.
  static QColor pieceColour(int index, const QColor& ground);

private:
  QRectF changedArea(const Scene& scene) const;
  void draw(const Scene& scene, const QRectF& area, bool whole);

  DiscPainter _disc;
  QImage _image;
  Scene _drawn;
  bool _valid = false;
};

}  // namespace zemlora
