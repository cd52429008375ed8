#pragma once

#include <memory>
#include <vector>

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QTransform>

class QPainter;

namespace zemlora {

// A plan decoded once and kept at full resolution and at ½, ¼, … down to a level whose longer side
// is at most 2048 pixels. Painting reads only the visible part of one level, so a 200-megapixel scan
// pans and zooms like a small photo. Immutable once built: one pyramid may be painted from any thread.
//
// At rest the smallest level with at least one of its pixels per device pixel is scaled down smoothly;
// zoomed in past the full resolution the plan's pixels are shown as they are (sharp squares). While
// the view moves, the level with at most one pixel per device pixel is magnified without smoothing:
// about three times cheaper, no pixel dropped, a little coarser; paint at rest once the motion ends.
class PlanPyramid {
public:
  static constexpr int kTopLevelMaxSide = 2048;

  enum class Quality { AtRest, Moving };

  // What one paint reads: the level, the part of it (in that level's pixels), and whether it is
  // scaled smoothly.
  struct Choice {
    int level = 0;
    QRect source;
    bool smooth = false;
  };

  // Decodes nothing: takes a decoded full-resolution image and builds the down-scaled levels.
  // Safe to call off the UI thread. Null for a null image. Pass the image by std::move: a copy that
  // still shares the pixels with the caller would have to be duplicated when converted.
  static std::shared_ptr<const PlanPyramid> build(QImage full);

  // Full-resolution pixels: plan-image pixel coordinates live in this space.
  QSize size() const { return _levels.front().size(); }
  int levelCount() const { return static_cast<int>(_levels.size()); }
  const QImage& level(int index) const { return _levels.at(index); }

  // The level and source rectangle for painting the part of the plan visible in `clip` (device
  // pixels) when `planToDevice` maps plan pixels to device pixels. An empty source: nothing shows.
  Choice choose(const QTransform& planToDevice, const QRectF& clip, Quality quality = Quality::AtRest) const;

  // Paints the part of the plan visible in `clip` (painter coordinates), `planToPainter` mapping plan
  // pixels to painter coordinates, from the level that fits the zoom; the painter's own transform
  // (a device pixel ratio, say) counts towards the zoom.
  void paint(QPainter& painter, const QTransform& planToPainter, const QRectF& clip,
             Quality quality = Quality::AtRest) const;

private:
  explicit PlanPyramid(std::vector<QImage> levels) : _levels(std::move(levels)) {}

  std::vector<QImage> _levels;  // [0] full resolution, each next one half of the one before
};

}  // namespace zemlora
