#pragma once

#include <optional>

#include <QImage>
#include <QPolygonF>
#include <QRectF>

#include "core/reports/advance_report_input.h"
#include "core/reports/advance_report_state.h"

class QPainter;

namespace zemlora {

// Draws the advance report page: the title, the land details beside the boundaries and the compass,
// the plot drawing, the khata table, the signature block with the mobile number and, over all of it,
// the user's texts. One painter for the screen and for the saved picture; it lays the page out once
// and measures the texts against the page, never against the window.
class AdvanceReportPagePainter {
public:
  static constexpr double kPageWidth = 595;
  static constexpr double kPageHeight = 842;

  AdvanceReportPagePainter(const AdvanceReportInput& input, const AdvanceReportState& state);

  // Draws the page into (0, 0, 595, 842) of the painter's coordinates, white, clipped to the page.
  void paint(QPainter& painter) const;
  // The page alone, off screen, at `pixelRatio` device pixels per page pixel.
  QImage render(double pixelRatio) const;

  // Where the plots are drawn, in page pixels.
  QRectF plotArea() const { return _plotArea; }
  // The turned box of text `index` of the state's texts.
  QPolygonF textOutline(int index) const;
  // The text drawn uppermost at a page point (later texts lie over earlier ones); none beyond the
  // page or over no text.
  std::optional<int> textAt(QPointF point) const;
  // The plot drawn at a page point, first in list order.
  std::optional<int> plotAt(QPointF point) const;

private:
  void layOut();

  const AdvanceReportInput& _input;
  const AdvanceReportState& _state;
  double _detailsTop = 0;
  double _detailsHeight = 0;
  QRectF _plotArea;
  double _tableTop = 0;
};

}  // namespace zemlora
