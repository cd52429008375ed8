#pragma once

#include <vector>

#include <QImage>

#include "core/reports/report_a4_layout.h"

class QPainter;

namespace zemlora {

// Draws a report page: white, kPageWidth × kPageHeight logical pixels, the column inside the margin,
// shrunk uniformly (anchored top left) when it is taller than the space. Needs no window, so the
// picture for the PDF is drawn off screen at page size whatever the window's size.
class ReportPagePainter {
public:
  // Hindi pages take their letters from the Devanagari face first, English pages from the Latin one.
  explicit ReportPagePainter(std::vector<ReportBlock> blocks, Language language = Language::English);

  // Paints the page into the painter's logical page rectangle (0, 0, kPageWidth, kPageHeight).
  void paint(QPainter& painter) const;

  // The column's height before any shrinking, and the factor it is shrunk by (1 when it fits).
  double columnHeight() const { return _columnHeight; }
  double shrink() const;

  // The whole page at `pixelRatio` device pixels per logical pixel (QImage::Format_RGB32).
  QImage render(int pixelRatio = ReportA4Layout::kPixelRatio) const;

  static QImage render(const ReportA4Layout& layout, int pixelRatio = ReportA4Layout::kPixelRatio) {
    return ReportPagePainter(layout.blocks(), layout.language).render(pixelRatio);
  }

private:
  std::vector<ReportBlock> _blocks;
  Language _language;
  double _columnHeight = 0;
};

}  // namespace zemlora
