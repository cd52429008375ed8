/*
 * Keeps the drawing as one picture and repaints only the region where a new scene differs from the
 * last one. update decides between a whole and a partial redraw, changedArea finds the region by
 * matching pieces and lines against _drawn, and draw repaints it from the ground up. _image and
 * _drawn must describe the same scene, since the next comparison relies on it; _valid is false
 * until the first drawing and after invalidate.
 */
#include "ui/partition/partition_canvas_layer.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include "core/partition/partition_canvas_layout.h"

namespace zemlora {

namespace {

using Layout = PartitionCanvasLayout;

// Antialiased edges and round ends reach a little past an outline.
constexpr double kEdge = 2;

// The palette entry seeds the hash because comparing two polygons says nothing about their colour.
// Coordinates go in bit by bit, so even the smallest move gives a new key.
size_t hashOf(const QPolygonF& polygon, int palette) {
  size_t h = qHash(palette);
  for (const QPointF& p : polygon) {
    quint64 x = 0;
    quint64 y = 0;
    const double px = p.x();
    const double py = p.y();
    std::memcpy(&x, &px, sizeof x);
    std::memcpy(&y, &py, sizeof y);
    h = qHashMulti(h, x, y);
  }
  return h;
}

size_t hashOf(const PartitionCanvasLayer::Line& line) {
  return qHashMulti(0, line.at.x1(), line.at.y1(), line.at.x2(), line.at.y2(), line.colour, line.width, line.dashed,
                    line.endRadius, line.endColourA, line.endColourB);
}

// The items of `before` and `after` that the other list does not hold (as many times), as the
// union of their bounds.
template <typename Item, typename Key, typename Bounds>
QRectF differing(const QList<Item>& before, const QList<Item>& after, Key key, Bounds bounds) {
  // A multi-hash lets equal items be counted. With A, A, B before and A, B, C after, A and B pair
  // off, C adds its new bounds and the spare A adds its old ones.
  QMultiHash<size_t, qsizetype> unmatched;
  for (qsizetype i = 0; i < before.size(); ++i) unmatched.insert(key(before, i), i);
  QRectF area;
  for (qsizetype i = 0; i < after.size(); ++i) {
    const size_t k = key(after, i);
    bool found = false;
    for (auto it = unmatched.find(k); it != unmatched.end() && it.key() == k; ++it) {
      // Equal keys may still be a collision, so the items themselves are compared too.
      if (before[*it] == after[i] && key(before, *it) == k) {
        unmatched.erase(it);
        found = true;
        break;
      }
    }
    if (!found) area |= bounds(after, i);
  }
  // What is left has gone or moved away, and its old place must be painted over.
  for (const qsizetype i : std::as_const(unmatched)) area |= bounds(before, i);
  return area;
}

}  // namespace

QRectF PartitionCanvasLayer::Line::bounds() const {
  // Width 2 and end radius 6 give a reach of 8. Growing the box also gives a level or upright line
  // an area; without it the union would ignore the flat rectangle.
  const double reach = std::max(width / 2, endRadius) + kEdge;
  return QRectF(at.p1(), at.p2()).normalized().adjusted(-reach, -reach, reach, reach);
}

QColor PartitionCanvasLayer::pieceColour(int index, const QColor& ground) {
  const QColor piece = QColor::fromRgba(Layout::pieceColour(index));
  const double a = Layout::kPieceAlpha / 255.0;
  // At a = 0.5 a ground value of 200 under a piece value of 100 gives 150. The result is opaque.
  const auto mix = [a](int under, int over) { return int(std::lround(under * (1 - a) + over * a)); };
  return QColor(mix(ground.red(), piece.red()), mix(ground.green(), piece.green()), mix(ground.blue(), piece.blue()));
}

QRectF PartitionCanvasLayer::changedArea(const Scene& scene) const {
  // Pieces are the same when their outline and their colour are (a piece that moved up the list
  // changes colour).
  QRectF area = differing(
      _drawn.pieces, scene.pieces,
      [](const QList<QPolygonF>& list, qsizetype i) { return hashOf(list[i], int(i % std::size(Layout::kPiecePalette))); },
      [](const QList<QPolygonF>& list, qsizetype i) {
        return list[i].boundingRect().adjusted(-kEdge, -kEdge, kEdge, kEdge);
      });
  area |= differing(
      _drawn.lines, scene.lines, [](const QList<Line>& list, qsizetype i) { return hashOf(list[i]); },
      [](const QList<Line>& list, qsizetype i) { return list[i].bounds(); });
  return area;
}

QRectF PartitionCanvasLayer::update(const Scene& scene, const QSize& size, qreal ratio) {
  const QSize pixels = (QSizeF(size) * ratio).toSize();
  if (pixels.isEmpty()) return {};
  // A new size, ratio, boundary or ground touches the whole picture, so no comparison of items is
  // made.
  bool whole = !_valid || _image.size() != pixels || _image.devicePixelRatio() != ratio ||
               _drawn.boundary != scene.boundary || _drawn.ground != scene.ground;
  QRectF area;
  if (!whole) {
    area = changedArea(scene);
    if (area.isEmpty()) return {};
    // Widened to whole logical pixels and cut to the canvas. A change wholly outside it leaves an
    // empty area, yet the scene is still recorded below.
    area = area.toAlignedRect() & QRect(QPoint(0, 0), size);
    // On 600 by 450 the limit is 162000, so a changed area of 600 by 300 leads to a whole redraw.
    whole = area.width() * area.height() > kWholeRedrawShare * size.width() * size.height();
  }
  if (whole) {
    if (_image.size() != pixels) _image = QImage(pixels, QImage::Format_RGB32);
    // A newly made image starts at ratio 1, so the ratio is set after the allocation and before
    // any painting.
    _image.setDevicePixelRatio(ratio);
    area = QRectF(QPointF(0, 0), QSizeF(size));
  }
  draw(scene, area, whole);
  _drawn = scene;
  _valid = true;
  return area;
}

void PartitionCanvasLayer::draw(const Scene& scene, const QRectF& area, bool whole) {
  QPainter painter(&_image);
  painter.setRenderHint(QPainter::Antialiasing);
  // Items are redrawn in full if they reach into the area; the clip keeps them from painting again
  // over pixels outside it.
  if (!whole) painter.setClipRect(area);
  painter.fillRect(area, scene.ground);

  // Every piece edge lies under a line or the boundary, both stroked over the pieces, so the
  // fills need no antialiasing (which costs many times more to fill).
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(Qt::NoPen);
  for (qsizetype i = 0; i < scene.pieces.size(); ++i) {
    const QPolygonF& piece = scene.pieces[i];
    // The same margin as in changedArea, so a piece whose edge just touches the area is not
    // missed.
    if (!whole && !piece.boundingRect().adjusted(-kEdge, -kEdge, kEdge, kEdge).intersects(area)) continue;
    painter.setBrush(pieceColour(int(i), scene.ground));
    painter.drawPolygon(piece);
  }

  painter.setRenderHint(QPainter::Antialiasing);
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgba(Layout::kBoundary), 2));
  painter.drawPolygon(scene.boundary);

  for (const Line& line : scene.lines) {
    if (!whole && !line.bounds().intersects(area)) continue;
    // Flat caps end exactly at the line's ends, where the discs drawn next cover them.
    painter.setPen(QPen(QColor::fromRgba(line.colour), line.width, Qt::SolidLine, Qt::FlatCap));
    if (line.dashed) {
      for (const QLineF& dash : Layout::dashes(line.at.p1(), line.at.p2())) painter.drawLine(dash);
    } else {
      painter.drawLine(line.at);
    }
    _disc(painter, line.at.p1(), line.endRadius, line.endColourA);
    _disc(painter, line.at.p2(), line.endRadius, line.endColourB);
  }
}

}  // namespace zemlora
