// Saved map layers come from the preference file, which anything may have edited. Text → the layer
// reader; what it reads must write and read back to the very same text, and nothing that is not a
// finite point may reach the measuring canvas.
#include <cstdint>
#include <cstdlib>

#include <QString>

#include "core/map/map_measure_state.h"
#include "core/map/plan_fit.h"
#include "core/map/saved_map_project.h"

namespace {

bool finite(const zemlora::geometry::Polygon& points) {
  for (const QPointF& p : points)
    if (!zemlora::geometry::isFinite(p)) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const auto layer = zemlora::SavedMapProject::fromText(text, 1);
  if (!layer) return 0;
  const QString written = layer->toText();
  const auto again = zemlora::SavedMapProject::fromText(written, 2);
  if (!again || again->toText() != written) std::abort();

  // Opened on a canvas larger than the plan, so coordinates grow and may overflow.
  zemlora::MapMeasureState state;
  layer->restoreInto(state, zemlora::PlanFit(QSizeF(100, 80), QSizeF(1920, 1080)));
  if (!finite(state.points())) std::abort();
  for (const auto& plot : state.plots())
    if (!finite(plot)) std::abort();
  if (state.scaleFactor() && !(*state.scaleFactor() > 0)) std::abort();
  return 0;
}
