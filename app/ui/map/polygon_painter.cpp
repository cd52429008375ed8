/*
 * Paints the overlay in a fixed order, each step lying over the ones before. Lines are drawn
 * afresh from points the view turns into screen pixels, while dots, letters and labels are copied
 * from _sprites, which sprite() and rotatedLabel() fill on first use. MapCanvasLayout picks the
 * letters and side labels and measures label texts through labelWidth(). Input::paints() tells for
 * each plot, the working points and the scale line whether it belongs to the layer being painted,
 * so a Still and a Moving paint split them between them.
 */
#include "ui/map/polygon_painter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "core/map/map_canvas_layout.h"
#include "core/map/map_canvas_view.h"

namespace zemlora {

namespace Layout = MapCanvasLayout;

namespace {

// The overlay's colours by role.
const QColor kDot = QColor::fromRgb(0xF4, 0x43, 0x36);
const QColor kScaleLineColour = QColor::fromRgb(0xFF, 0xEB, 0x3B);
const QColor kPlotLine = QColor::fromRgb(0xFF, 0xEB, 0x3B);
const QColor kSelectedLine = QColor::fromRgb(0x9C, 0x27, 0xB0);
const QColor kSelectedFill = QColor::fromRgb(0x4C, 0xAF, 0x50, 64);   // green at 25 %
const QColor kFill = QColor::fromRgb(0x21, 0x96, 0xF3, 64);           // blue at 25 %
const QColor kMidpointFill = QColor::fromRgb(0xFF, 0xEB, 0x3B, 115);  // yellow at 45 %
const QColor kMidpointRing = QColor::fromRgb(0xF4, 0x43, 0x36, 179);  // red at 70 %
const QColor kLetter = QColor::fromRgba(Layout::kLetterRing);
const QColor kPath = QColor::fromRgb(0xE9, 0x1E, 0x63);
const QColor kAreaBackground = QColor::fromRgb(0xF8, 0xBB, 0xD0, 204);  // pink at 80 %

// Texts and pictures seen in one session stay; a long session's stale ones are dropped at once.
constexpr qsizetype kCacheLimit = 4096;

// A single NaN or infinite coordinate rules out the whole outline, not just that point. An empty
// list counts as finite.
bool allFinite(const PolygonPainter::Plot& points) {
  return std::all_of(points.begin(), points.end(), [](const QPointF& p) { return geometry::isFinite(p); });
}

// An empty visible rectangle means no limit, so everything may show. The box is grown by 1 on each
// side because QRectF::intersects() is false for a rectangle without width or height: a level line
// from (0,5) to (10,5) has height 0 and would vanish, but grown it is 2 high.
bool mayShow(const PolygonPainter::Plot& points, const QRectF& visible) {
  if (visible.isEmpty()) return true;
  const auto box = geometry::finiteBounds(points);
  return box && box->adjusted(-1, -1, 1, 1).intersects(visible);
}

// A sprite drawn with its centre at `centre`, on whole device pixels so it is copied, not resampled.
void drawCentred(QPainter& painter, const QImage& image, const QPointF& centre, double pixelRatio) {
  // The image's size is in device pixels; dividing by the ratio gives screen units. At ratio 2 a
  // left edge of 10.3 becomes 20.6, rounds to 21 and is drawn at 10.5, which is a whole device
  // pixel.
  const QSizeF size = QSizeF(image.size()) / pixelRatio;
  const QPointF topLeft = centre - QPointF(size.width() / 2, size.height() / 2);
  painter.drawImage(QPointF(std::round(topLeft.x() * pixelRatio) / pixelRatio,
                            std::round(topLeft.y() * pixelRatio) / pixelRatio),
                    image);
}

}  // namespace

PolygonPainter::PolygonPainter() {
  _letterFont.setPixelSize(12);
  _letterFont.setWeight(QFont::Bold);
  _labelFont.setPixelSize(10);
  _labelFont.setWeight(QFont::DemiBold);
  _areaFont = _labelFont;
}

// The cache key is the text alone, so each cache must always be used with the same font:
// _letterSizes with _letterFont, _labelSizes with _labelFont. The size is returned by value and so
// outlives a later clear().
QSizeF PolygonPainter::textSize(QHash<QString, QSizeF>& cache, const QFont& font, const QString& text) {
  auto it = cache.constFind(text);
  if (it != cache.constEnd()) return *it;
  if (cache.size() >= kCacheLimit) cache.clear();
  const QFontMetricsF metrics(font);
  return *cache.insert(text, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
}

double PolygonPainter::labelWidth(const QString& text) { return textSize(_labelSizes, _labelFont, text).width(); }

// The reference points into _sprites and holds only until the next insert or clear, so draw with
// it before asking for another picture. The pixel ratio is part of the key, so a device with
// another ratio gets its own sharp pictures. Dots and midpoints pass an empty text and share one
// entry per ratio.
const QImage& PolygonPainter::sprite(Sprite kind, const QString& text, double pixelRatio) {
  const SpriteKey key{kind, 0, pixelRatio, text};
  auto it = _sprites.constFind(key);
  if (it != _sprites.constEnd()) return *it;
  if (_sprites.size() >= kCacheLimit) _sprites.clear();
  return *_sprites.insert(key, drawSprite(kind, text, pixelRatio));
}

// Works in two passes over the kind: the first finds the size in screen units, the second draws.
// Both must use the same radii and paddings, or the shape is cut off or sits off centre.
QImage PolygonPainter::drawSprite(Sprite kind, const QString& text, double pixelRatio) const {
  const QFont& font = kind == Sprite::Letter ? _letterFont : kind == Sprite::Area ? _areaFont : _labelFont;
  const QFontMetricsF metrics(font);
  const QSizeF textSize(metrics.horizontalAdvance(text), metrics.height());
  QSizeF size;
  switch (kind) {
    case Sprite::Dot: size = QSizeF(2 * Layout::kDotRadius + 2, 2 * Layout::kDotRadius + 2); break;
    case Sprite::Midpoint: size = QSizeF(2 * Layout::kMidpointRadius + 3, 2 * Layout::kMidpointRadius + 3); break;
    case Sprite::Letter: {
      // The ring surrounds the longer side of the text with 4 to spare: a text of 8 by 14 gives a
      // radius of 14 / 2 + 4 = 11 and a picture of 25 by 25. The extra 3 leaves room for the 1.5
      // wide pen and its soft edge.
      const double radius = std::max(textSize.width(), textSize.height()) / 2 + 4;
      size = QSizeF(2 * radius + 3, 2 * radius + 3);
      break;
    }
    // The box is 1.5 wider and 1 higher than the text; the further 2 is a clear border for
    // antialiasing.
    case Sprite::Label: size = QSizeF(textSize.width() + 1.5 + 2, textSize.height() + 1 + 2); break;
    case Sprite::Area: size = QSizeF(textSize.width() + 8, textSize.height() + 4); break;
  }
  // toSize() rounds to the nearest pixel and may round down, so one pixel is added each way to
  // keep the edge from being cut.
  QImage image((size * pixelRatio).toSize() + QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Measured from the real image, with rounding and the added pixel, so this centre is the one
  // drawCentred() places on the point.
  const QRectF whole(QPointF(0, 0), QSizeF(image.size()) / pixelRatio);
  const QPointF centre = whole.center();
  painter.setFont(font);
  switch (kind) {
    case Sprite::Dot:
      painter.setPen(Qt::NoPen);
      painter.setBrush(kDot);
      painter.drawEllipse(centre, Layout::kDotRadius, Layout::kDotRadius);
      break;
    case Sprite::Midpoint:
      painter.setPen(Qt::NoPen);
      painter.setBrush(kMidpointFill);
      painter.drawEllipse(centre, Layout::kMidpointRadius, Layout::kMidpointRadius);
      painter.setPen(QPen(kMidpointRing, 1));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(centre, Layout::kMidpointRadius, Layout::kMidpointRadius);
      break;
    case Sprite::Letter: {
      const double radius = std::max(textSize.width(), textSize.height()) / 2 + 4;
      painter.setPen(QPen(kLetter, 1.5));
      painter.setBrush(Qt::white);
      painter.drawEllipse(centre, radius, radius);
      painter.setPen(kLetter);
      painter.drawText(QRectF(centre - QPointF(textSize.width() / 2, textSize.height() / 2), textSize),
                       Qt::AlignCenter, text);
      break;
    }
    case Sprite::Label: {
      QColor background = QColor::fromRgba(Layout::kBrand);
      background.setAlphaF(0.75);
      const QSizeF box(textSize.width() + 1.5, textSize.height() + 1);
      painter.setPen(Qt::NoPen);
      painter.setBrush(background);
      painter.drawRoundedRect(QRectF(centre - QPointF(box.width() / 2, box.height() / 2), box), 2, 2);
      painter.setPen(Qt::white);
      painter.drawText(QRectF(centre - QPointF(textSize.width() / 2, textSize.height() / 2), textSize),
                       Qt::AlignCenter, text);
      break;
    }
    case Sprite::Area:
      painter.setPen(Qt::NoPen);
      painter.setBrush(kAreaBackground);
      // Starts at the picture's corner instead of its centre, because paintAreaLabel() places this
      // picture by its top-left corner.
      painter.drawRoundedRect(QRectF(QPointF(0, 0), size), 2, 2);
      painter.setPen(Qt::black);
      painter.drawText(QRectF(QPointF(4, 2), textSize), Qt::AlignCenter, text);
      break;
  }
  return image;
}

// Labels stand at many angles; each is turned once (to a quarter degree, finer than a pixel
// shows) and then copied like the other pictures.
const QImage& PolygonPainter::rotatedLabel(const QString& text, double angle, double pixelRatio) {
  // Turns radians into whole quarter degrees: 30.1 degrees gives 120.4, rounds to 120 and is drawn
  // at 30. Anything under an eighth of a degree becomes 0 and uses the upright picture, whose key
  // also has 0.
  const int quarterDegrees = static_cast<int>(std::lround(angle * 180 / std::numbers::pi * 4));
  if (quarterDegrees == 0) return sprite(Sprite::Label, text, pixelRatio);
  const SpriteKey key{Sprite::Label, quarterDegrees, pixelRatio, text};
  auto it = _sprites.constFind(key);
  if (it != _sprites.constEnd()) return *it;
  const QImage upright = sprite(Sprite::Label, text, pixelRatio);  // a copy: the cache may be cleared below
  QTransform turn;
  turn.rotate(quarterDegrees / 4.0);
  // The result is the bounding box of the turned label with clear corners, so the label's centre
  // stays in the middle and drawCentred() works unchanged.
  QImage turned = upright.transformed(turn, Qt::SmoothTransformation);
  turned.setDevicePixelRatio(pixelRatio);
  if (_sprites.size() >= kCacheLimit) _sprites.clear();
  return *_sprites.insert(key, turned);
}

void PolygonPainter::drawPolygon(QPainter& painter, const Plot& points, const MapCanvasView& view,
                                 const QColor& stroke, bool closed, bool selected) {
  if (points.isEmpty() || !allFinite(points)) return;
  QPolygonF screen;
  screen.reserve(points.size());
  for (const QPointF& p : points) screen.append(view.toScreen(p));
  painter.setPen(QPen(stroke, Layout::kLineWidth));
  // A closed outline needs three points to have an inside; with fewer it is drawn as an open line
  // without fill. The painter keeps this pen and brush afterwards, so each later step sets its
  // own.
  if (closed && points.size() >= 3) {
    painter.setBrush(selected ? kSelectedFill : kFill);
    painter.drawPolygon(screen);
  } else {
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(screen);
  }
}

void PolygonPainter::paint(QPainter& painter, const Input& input, const MapCanvasView& view,
                           const QRectF& visibleCanvas) {
  static const QList<Plot> kNoPlots;
  static const Plot kNoPoints;
  const QList<Plot>& plots = input.plots ? *input.plots : kNoPlots;
  const Plot& current = input.currentPoints ? *input.currentPoints : kNoPoints;
  // Taken from the device being painted on, so painting into a picture uses that picture's own
  // ratio.
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);

  // 1. The scale line.
  if (input.paints(kScaleLine) && input.scalingMode && input.scalePointA && geometry::isFinite(*input.scalePointA)) {
    const QPointF a = view.toScreen(*input.scalePointA);
    if (input.scalePointB && geometry::isFinite(*input.scalePointB)) {
      const QPointF b = view.toScreen(*input.scalePointB);
      painter.setPen(QPen(kScaleLineColour, 2));
      painter.drawLine(a, b);
      drawCentred(painter, sprite(Sprite::Dot, {}, ratio), b, ratio);
    }
    // Dots come after the line and cover its ends. With only the first point set, this dot is all
    // that shows.
    drawCentred(painter, sprite(Sprite::Dot, {}, ratio), a, ratio);
  }

  // 2. The plots, their selection and, in edit mode, their side midpoints.
  const bool midpoints = input.showMidpoints && input.editMode;
  for (int i = 0; i < plots.size(); ++i) {
    const Plot& plot = plots[i];
    if (!input.paints(i) || !mayShow(plot, visibleCanvas)) continue;
    // An empty selectedPlotIndex equals no index, so this needs no check for a value.
    const bool selected = input.selectedPlotIndices.contains(i) || input.selectedPlotIndex == i;
    drawPolygon(painter, plot, view, selected ? kSelectedLine : kPlotLine, true, selected);
    if (!midpoints || !allFinite(plot)) continue;
    const int n = static_cast<int>(plot.size());
    // The modulo closes the outline: with four points the last side runs from 3 back to 0. An
    // empty plot never enters the loop, so n is not 0 here.
    for (int j = 0; j < n; ++j)
      drawCentred(painter, sprite(Sprite::Midpoint, {}, ratio), view.toScreen((plot[j] + plot[(j + 1) % n]) / 2),
                  ratio);
  }

  // 3. The plot being drawn.
  if (input.paints(kWorking) && !current.isEmpty() && !input.selectedPlotIndex)
    drawPolygon(painter, current, view, kPlotLine, false, false);

  // 4. Vertex dots and letters; a shared corner keeps its first letter. While a plot is selected
  // the working points are its copy, lettered and measured with the plot already.
  const Plot& working = input.selectedPlotIndex ? kNoPoints : current;
  const auto inLayer = [&input](int index) { return input.paints(index); };
  const QList<Layout::Letter> letters = Layout::vertexLetters(plots, working, visibleCanvas, inLayer);
  // All dots are drawn before any letter, so a dot cannot cover the letter of a vertex close by.
  for (const Layout::Letter& letter : letters)
    drawCentred(painter, sprite(Sprite::Dot, {}, ratio), view.toScreen(letter.point), ratio);
  for (const Layout::Letter& letter : letters) {
    const QSizeF size = textSize(_letterSizes, _letterFont, letter.text);
    // The offset sets the top-left corner of the text, up and to the right of the vertex, and half
    // the text size moves from there to its centre. An 8 by 14 text is therefore centred at offset
    // + 4 to the right and offset - 7 up.
    const QPointF centre = view.toScreen(letter.point) + QPointF(Layout::kLetterOffset, -Layout::kLetterOffset) +
                           QPointF(size.width() / 2, size.height() / 2);
    drawCentred(painter, sprite(Sprite::Letter, letter.text, ratio), centre, ratio);
  }

  // 5. Side lengths, upright, centred on their sides.
  Layout::SideLabelInput sides;
  // These pointers refer to objects of this paint call, so sides must not be kept after it.
  sides.plots = &plots;
  sides.working = &working;
  sides.workingClosed = input.isClosed;
  sides.scaleFactor = input.scaleFactor;
  sides.sideUnit = input.sideUnit;
  sides.zoom = view.zoom();
  sides.editMode = input.editMode;
  sides.visible = visibleCanvas;
  sides.only = inLayer;
  // The layout measures with the painter's own label font through this callback, so its widths fit
  // the labels drawn below.
  const QList<Layout::SideLabel> labels =
      Layout::sideLabels(sides, [this](const QString& text) { return labelWidth(text); });
  for (const Layout::SideLabel& label : labels)
    drawCentred(painter, rotatedLabel(label.text, label.angle, ratio), view.toScreen(label.midpoint), ratio);

  // 6. Path points.
  const Plot& path = input.pathPoints;
  // The path has no index for paints(), so it is tied to the layer directly: left out of the still
  // picture and drawn on every move. A single point gets only the dot, and one bad coordinate
  // hides the whole path.
  if (input.layer != Layer::Still && !path.isEmpty() && allFinite(path)) {
    if (path.size() >= 2) {
      QPolygonF screen;
      for (const QPointF& p : path) screen.append(view.toScreen(p));
      painter.setPen(QPen(kPath, 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawPolyline(screen);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPath);
    painter.drawEllipse(view.toScreen(path.first()), 5, 5);
  }
  painter.restore();
}

void PolygonPainter::paintAreaLabel(QPainter& painter, const QPointF& screenAnchor, const QString& text) {
  const double ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
  // The reference stays valid because no other picture is asked for before it is drawn.
  const QImage& image = sprite(Sprite::Area, text, ratio);
  // An anchor at (200, 100) puts the corner at (140, 80), whatever the length of the text; the
  // corner is then rounded to whole device pixels as in drawCentred().
  const QPointF topLeft = screenAnchor - QPointF(60, 20);
  painter.drawImage(QPointF(std::round(topLeft.x() * ratio) / ratio, std::round(topLeft.y() * ratio) / ratio), image);
}

}  // namespace zemlora
