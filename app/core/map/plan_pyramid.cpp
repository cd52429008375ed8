#include "core/map/plan_pyramid.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QtConcurrent/QtConcurrentMap>

namespace zemlora {

namespace {

// Rows handed to one worker when halving a level: large enough that the hand-over costs nothing.
constexpr int kRowsPerBand = 64;

// The mean of four 32-bit pixels, each byte on its own (premultiplied colours average correctly).
inline quint32 mean4(quint32 a, quint32 b, quint32 c, quint32 d) {
  constexpr quint32 kMask = 0x00FF00FF;
  const quint32 rb = (a & kMask) + (b & kMask) + (c & kMask) + (d & kMask) + 0x00020002;
  const quint32 ag = ((a >> 8) & kMask) + ((b >> 8) & kMask) + ((c >> 8) & kMask) + ((d >> 8) & kMask) + 0x00020002;
  return ((rb >> 2) & kMask) | (((ag >> 2) & kMask) << 8);
}

// Halves a 32-bit image with a 2 × 2 box filter; an odd last row or column is paired with itself.
QImage halve(const QImage& source) {
  const int w = source.width(), h = source.height();
  QImage target((w + 1) / 2, (h + 1) / 2, source.format());
  if (target.isNull()) return target;
  std::vector<int> bands;
  for (int y = 0; y < target.height(); y += kRowsPerBand) bands.push_back(y);
  QtConcurrent::blockingMap(bands, [&](int first) {
    const int last = std::min(first + kRowsPerBand, target.height());
    for (int y = first; y < last; ++y) {
      const auto* top = reinterpret_cast<const quint32*>(source.constScanLine(2 * y));
      const auto* bottom = reinterpret_cast<const quint32*>(source.constScanLine(std::min(2 * y + 1, h - 1)));
      auto* out = reinterpret_cast<quint32*>(target.scanLine(y));
      const int pairs = w / 2;
      for (int x = 0; x < pairs; ++x)
        out[x] = mean4(top[2 * x], top[2 * x + 1], bottom[2 * x], bottom[2 * x + 1]);
      if (w % 2) out[pairs] = mean4(top[w - 1], top[w - 1], bottom[w - 1], bottom[w - 1]);
    }
  });
  return target;
}

}  // namespace

std::shared_ptr<const PlanPyramid> PlanPyramid::build(QImage full) {
  if (full.isNull()) return nullptr;
  // The raster painter's fast formats; converting in place where the depth allows keeps one copy.
  const QImage::Format format = full.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
  if (full.format() != format) {
    full.convertTo(format);
    if (full.isNull()) return nullptr;
  }
  std::vector<QImage> levels;
  levels.push_back(std::move(full));
  while (std::max(levels.back().width(), levels.back().height()) > kTopLevelMaxSide) {
    QImage next = halve(levels.back());
    if (next.isNull()) return nullptr;  // out of memory
    levels.push_back(std::move(next));
  }
  return std::shared_ptr<const PlanPyramid>(new PlanPyramid(std::move(levels)));
}

PlanPyramid::Choice PlanPyramid::choose(const QTransform& planToDevice, const QRectF& clip, Quality quality) const {
  bool invertible = false;
  const QTransform deviceToPlan = planToDevice.inverted(&invertible);
  if (!invertible) return {};
  const QRectF planRect(QPointF(0, 0), QSizeF(size()));
  const QRectF visible = deviceToPlan.mapRect(clip).intersected(planRect);
  if (visible.isEmpty()) return {};

  // Device pixels per plan pixel along each of the plan's axes, and per level pixel for level k.
  const double sx = std::hypot(planToDevice.m11(), planToDevice.m12());
  const double sy = std::hypot(planToDevice.m21(), planToDevice.m22());
  const auto ratioX = [&](int k) { return double(_levels[k].width()) / size().width(); };
  const auto ratioY = [&](int k) { return double(_levels[k].height()) / size().height(); };
  constexpr double kSlack = 1e-9;
  int chosen = 0;
  if (quality == Quality::Moving) {
    // The finest level that each device pixel still magnifies (the coarsest when none does).
    chosen = levelCount() - 1;
    for (int k = 0; k < levelCount(); ++k)
      if (ratioX(k) <= sx * (1 + kSlack) && ratioY(k) <= sy * (1 + kSlack)) {
        chosen = k;
        break;
      }
  } else {
    // The coarsest level with at least one pixel per device pixel (the full one when none has).
    for (int k = levelCount() - 1; k > 0; --k)
      if (ratioX(k) >= sx * (1 - kSlack) && ratioY(k) >= sy * (1 - kSlack)) {
        chosen = k;
        break;
      }
  }
  const QImage& image = _levels[chosen];
  const double rx = ratioX(chosen), ry = ratioY(chosen);
  // Scaled down: smoothing keeps thin lines; magnified or 1:1: the pixels as they are.
  const bool smooth = sx < rx * (1 - kSlack) || sy < ry * (1 - kSlack);
  const QRectF inLevel(visible.x() * rx, visible.y() * ry, visible.width() * rx, visible.height() * ry);
  // One pixel more on each side: smooth scaling reads the neighbours of the edge pixels.
  const QRect source = inLevel.toAlignedRect().adjusted(-1, -1, 1, 1).intersected(image.rect());
  return {chosen, source, smooth};
}

void PlanPyramid::paint(QPainter& painter, const QTransform& planToPainter, const QRectF& clip, Quality quality) const {
  const QTransform painterToDevice = painter.combinedTransform();
  const Choice choice = choose(planToPainter * painterToDevice, painterToDevice.mapRect(clip), quality);
  if (choice.source.isEmpty()) return;
  const QImage& image = _levels[choice.level];
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform, choice.smooth);
  const QTransform levelToPlan = QTransform::fromScale(double(size().width()) / image.width(),
                                                       double(size().height()) / image.height());
  painter.setTransform(levelToPlan * planToPainter, true);
  painter.drawImage(QRectF(choice.source), image, QRectF(choice.source));
  painter.restore();
}

}  // namespace zemlora
