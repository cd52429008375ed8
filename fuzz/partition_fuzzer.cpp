// Stored partition results and cut lines come from files and the history; the splitter takes
// whatever corners a plot has. Bytes → JSON → the readers (what reads must write back and read
// again the same), and bytes → numbers → a plot and a cut (the pieces must add up).
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <nlohmann/json.hpp>

#include "core/partition/batwara_result.h"
#include "core/partition/cut_line.h"
#include "core/partition/polygon_splitter.h"

namespace {

using Json = nlohmann::ordered_json;

void readers(const std::uint8_t* data, std::size_t size) {
  const Json json = Json::parse(data, data + size, nullptr, false);
  if (json.is_discarded()) return;
  if (const auto result = zemlora::BatwaraResult::fromJson(json)) {
    const Json written = result->toJson();
    const auto again = zemlora::BatwaraResult::fromJson(written);
    if (!again || again->toJson() != written) std::abort();
  }
  const auto lines = json.is_array() ? json : Json::array({json});
  for (const Json& item : lines) {
    if (const auto line = zemlora::CutLine::fromJson(item)) {
      const auto again = zemlora::CutLine::fromJson(line->toJson());
      if (!again || again->toJson() != line->toJson()) std::abort();
    }
  }
}

void splitter(const std::uint8_t* data, std::size_t size) {
  // Whole-number corners keep the arithmetic honest; some inputs still give repeats and crossings.
  const std::size_t count = size / 2;
  if (count < 5) return;  // two cut ends and three corners
  QList<QPointF> values;
  for (std::size_t i = 0; i + 1 < count * 2; i += 2)
    values.append(QPointF(static_cast<std::int8_t>(data[i]), static_cast<std::int8_t>(data[i + 1])));
  const QPointF p1 = values.takeFirst();
  const QPointF p2 = values.takeFirst();
  const double area = zemlora::PolygonSplitter::polygonArea(values);
  double sum = 0;
  for (const auto& piece : zemlora::PolygonSplitter::splitPolygon(values, p1, p2))
    sum += zemlora::PolygonSplitter::polygonArea(piece);
  if (std::fabs(sum - area) > 1e-9 * std::max(area, 1.0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  if (data[0] == '!') {
    splitter(data + 1, size - 1);
  } else {
    readers(data, size);
  }
  return 0;
}
