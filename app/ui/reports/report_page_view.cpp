/*
 * Shows a report page inside a widget of any size. The constructor hands the layout's blocks to
 * the page painter once, and each paint event works out the page's rectangle afresh and maps
 * logical page coordinates onto it.
 */
#include "ui/reports/report_page_view.h"

#include <algorithm>

#include <QPainter>

#include "ui/kit/theme.h"

namespace zemlora {

ReportPageView::ReportPageView(const ReportA4Layout& layout, QWidget* parent)
    : QWidget(parent), _painter(layout.blocks(), layout.language) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setAccessibleName(QStringLiteral("A4 page"));
}

QSize ReportPageView::sizeHint() const { return {ReportA4Layout::kPageWidth, ReportA4Layout::kPageHeight}; }

// The scale never exceeds 1: a widget half as wide as the page but just as tall gives 0.5, leaving
// a quarter of its height free above and below.
QRectF ReportPageView::pageRect() const {
  const double scale = std::min({1.0, width() / double(ReportA4Layout::kPageWidth),
                                 height() / double(ReportA4Layout::kPageHeight)});
  const QSizeF size(ReportA4Layout::kPageWidth * scale, ReportA4Layout::kPageHeight * scale);
  return {QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size};
}

void ReportPageView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRectF page = pageRect();
  painter.fillRect(page.translated(2, 3), Theme::shade(60));
  painter.translate(page.topLeft());
  painter.scale(page.width() / ReportA4Layout::kPageWidth, page.height() / ReportA4Layout::kPageHeight);
  _painter.paint(painter);
}

}  // namespace zemlora
