#pragma once

#include <QWidget>

#include "ui/reports/report_page_painter.h"

namespace zemlora {

// The page on screen: drawn by the same painter as the saved picture, at page size or shrunk to fit
// (proportions kept), centred.
class ReportPageView : public QWidget {
  Q_OBJECT
public:
  explicit ReportPageView(const ReportA4Layout& layout, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  // The page's rectangle inside the widget.
  QRectF pageRect() const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  ReportPagePainter _painter;
};

}  // namespace zemlora
