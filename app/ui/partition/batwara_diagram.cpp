/*
 * Draws a stored partition result in a framed area of fixed height. The result is handed over once
 * in the constructor, and each paint asks BatwaraDiagramLayout::compute for positions that fit the
 * present width, then paints them back to front: whole plot, corners, pieces, internal lines. No
 * layout is kept between paints, so a new width needs no extra step.
 */
#include "ui/partition/batwara_diagram.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "core/partition/batwara_diagram_layout.h"

namespace zemlora {

namespace {

constexpr int kHeight = 280;
constexpr int kGapBelow = 12;
const QColor kGreen(0xFF4CAF50u);
const QColor kBlue(0xFF2196F3u);
const QColor kRed(0xFFF44336u);

QFont boldFont(const QFont& base, int pixelSize) {
  QFont font = base;
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Bold);
  return font;
}

// The list must hold at least one point, because the path starts at first().
QPainterPath closedPath(const QList<QPointF>& points) {
  QPainterPath path;
  path.moveTo(points.first());
  for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
  path.closeSubpath();
  return path;
}

}  // namespace

BatwaraDiagram::BatwaraDiagram(BatwaraResult result, QWidget* parent) : QWidget(parent), _result(std::move(result)) {
  setFixedHeight(kHeight + kGapBelow);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  setAccessibleName(QStringLiteral("Partition diagram"));
}

QSize BatwaraDiagram::sizeHint() const { return QSize(400, kHeight + kGapBelow); }

void BatwaraDiagram::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);

  // The half-pixel inset puts the 1 px pen on pixel centres, so the frame stays sharp. At a width
  // of 400 it runs from 0.5 to 399.5 across and 0.5 to 279.5 down, leaving the 12 px gap
  // unpainted.
  const QRectF frame(0.5, 0.5, width() - 1.0, kHeight - 1.0);
  painter.setPen(QPen(kGreen, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRoundedRect(frame, 8, 8);

  // The canvas is the inside of the frame, clipped to its rounded corners.
  const QRectF canvas = frame.adjusted(0.5, 0.5, -0.5, -0.5);
  QPainterPath clip;
  clip.addRoundedRect(canvas, 8, 8);
  // The clip is set before the translation, so it stays on the frame while layout coordinates
  // start at 0,0 inside it.
  painter.setClipPath(clip);
  painter.translate(canvas.topLeft());

  const QFont letterFont = boldFont(font(), BatwaraDiagramLayout::kLetterPixelSize);
  const QFont nameFont = boldFont(font(), BatwaraDiagramLayout::kNamePixelSize);
  // Sizes the text with the fonts that later draw it, so the layout's rectangles fit.
  const auto measure = [&](const QString& text, int pixelSize) {
    const QFontMetricsF metrics(pixelSize == BatwaraDiagramLayout::kLetterPixelSize ? letterFont : nameFont);
    return QSizeF(metrics.horizontalAdvance(text), metrics.height());
  };
  const BatwaraDiagramLayout layout = BatwaraDiagramLayout::compute(_result, canvas.size(), measure);

  if (!layout.wholePlot.isEmpty()) {
    const QPainterPath whole = closedPath(layout.wholePlot);
    QColor fill = kGreen;
    fill.setAlphaF(0.25f);
    painter.fillPath(whole, fill);
    painter.strokePath(whole, QPen(Qt::black, 2.5));

    painter.setFont(letterFont);
    for (const BatwaraDiagramLayout::Corner& corner : layout.corners) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kRed);
      painter.drawEllipse(corner.dot, 4, 4);
      painter.fillRect(corner.letterRect.adjusted(-2, -1, 2, 1), Qt::white);
      painter.setPen(Qt::black);
      painter.drawText(corner.letterRect, Qt::AlignLeft | Qt::AlignTop, corner.letter);
    }
  }

  painter.setFont(nameFont);
  QColor plotFill = kBlue;
  plotFill.setAlphaF(0.2f);
  for (const BatwaraDiagramLayout::Plot& plot : layout.plots) {
    const QPainterPath path = closedPath(plot.outline);
    painter.fillPath(path, plotFill);
    painter.strokePath(path, QPen(kGreen, 2));
    if (plot.name.isEmpty()) continue;
    const QSizeF size = measure(plot.name, BatwaraDiagramLayout::kNamePixelSize);
    // drawText needs a rectangle, so one is built around the centre: a 40 by 14 name centred at
    // (100, 50) starts at (80, 43).
    const QRectF rect(plot.nameCentre - QPointF(size.width() / 2, size.height() / 2), size);
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter, plot.name);
  }

  // Drawn last, so the red lines stay visible over the green piece outlines.
  painter.setPen(QPen(kRed, 2));
  for (const QLineF& line : layout.internalLines) painter.drawLine(line);
}

}  // namespace zemlora
