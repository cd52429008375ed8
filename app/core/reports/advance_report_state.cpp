/*
 * Keeps the edits made over the report drawing: colours by plot, the set of plots marked with
 * details, and one list of texts. A text is addressed by its position in that list, so deleting
 * one shifts the later ones down. Measurement texts carry their plot's index, which ties the list
 * to the marked set.
 */
#include "core/reports/advance_report_state.h"

#include <algorithm>

#include "core/reports/plot_details.h"
#include "core/reports/report_text_limits.h"

namespace zemlora {

AdvanceReportState::AdvanceReportState(QList<Plot> plots, std::optional<double> scaleFactor)
    : _plots(std::move(plots)), _scaleFactor(scaleFactor) {}

void AdvanceReportState::setPlotColor(int plot, std::optional<quint32> color) {
  if (color)
    _plotColors[plot] = *color;
  else
    _plotColors.erase(plot);
}

bool AdvanceReportState::hasDetailsText(int plot) const {
  return std::any_of(_textItems.begin(), _textItems.end(),
                     [plot](const CustomTextItem& item) { return item.plotIndex == plot; });
}

// The plot is marked before its text is built, so one with too few vertices for a text still
// counts as marked. Calling it again adds no second text.
void AdvanceReportState::generatePlotDetails(int plot) {
  if (plot < 0 || plot >= _plots.size()) return;
  _plotsWithDetails.insert(plot);
  if (hasDetailsText(plot)) return;
  const QString text = PlotDetails::text(_plots[plot], _scaleFactor);
  if (text.isEmpty()) return;
  _textItems.push_back(CustomTextItem{text, PlotDetails::position(plot), 14, 0xFF000000, false, plot, 0});
}

// Must run before the updates of a gesture, because they all scale from the size kept here.
void AdvanceReportState::beginGesture(int index) {
  if (index >= 0 && index < int(_textItems.size())) _baseFontSize = _textItems[size_t(index)].fontSize;
}

void AdvanceReportState::updateGesture(int index, QPointF moved, double scale) {
  if (index < 0 || index >= int(_textItems.size())) return;
  CustomTextItem& item = _textItems[size_t(index)];
  item.position = ReportTextLimits::clampPosition(item.position + moved);
  // `scale` counts from the gesture's start, so it multiplies the kept size, not the current one:
  // from 18, updates of 1.5 and then 2 give 27 and then 36 before clamping, not 54.
  item.fontSize = ReportTextLimits::clampFontSize(_baseFontSize * scale);
}

// An index that points at no text is refused rather than taken as a request for a new one.
bool AdvanceReportState::applyText(std::optional<int> index, const TextLook& look) {
  const bool existing = index && *index >= 0 && *index < int(_textItems.size());
  if (index && !existing) return false;
  const CustomTextItem* old = existing ? &_textItems[size_t(*index)] : nullptr;
  // A measurement text's wording is the plot's; only its look is the user's.
  const QString text = old && old->plotIndex ? old->text : look.text.trimmed();
  if (text.isEmpty()) return false;
  CustomTextItem item{text, old ? old->position : QPointF(100, 100), look.fontSize, look.color, look.bold,
                      old ? old->plotIndex : std::nullopt, look.rotation};
  if (old)
    _textItems[size_t(*index)] = item;
  else
    _textItems.push_back(item);
  return true;
}

void AdvanceReportState::deleteText(int index) {
  if (index < 0 || index >= int(_textItems.size())) return;
  // Copied before the erase, which destroys the item it is read from.
  const std::optional<int> plot = _textItems[size_t(index)].plotIndex;
  _textItems.erase(_textItems.begin() + index);
  if (plot && !hasDetailsText(*plot)) _plotsWithDetails.erase(*plot);
}

}  // namespace zemlora
