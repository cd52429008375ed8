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
// is at most 2048 pixels. Painting takes the smallest level that still has at least one of its pixels
// per device pixel and reads only the part that is visible, so a 200-megapixel scan pans and zooms as
// smoothly as a small photo. Immutable once built: one pyramid may be painted from any thread.
class PlanPyramid {
public:
  static constexpr int kTopLevelMaxSide = 2048;

  // What one paint reads: the level and the part of it (in that level's pixels).
  struct Choice {
    int level = 0;
    QRect source;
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
  Choice choose(const QTransform& planToDevice, const QRectF& clip) const;

  // Paints the part of the plan visible in `clip` (painter coordinates), `planToPainter` mapping plan
  // pixels to painter coordinates, from the level that fits the zoom; the painter's own transform
  // (a device pixel ratio, say) counts towards the zoom.
  void paint(QPainter& painter, const QTransform& planToPainter, const QRectF& clip) const;

private:
  explicit PlanPyramid(std::vector<QImage> levels) : _levels(std::move(levels)) {}

  std::vector<QImage> _levels;  // [0] full resolution, each next one half of the one before
};

}  // namespace zemlora
