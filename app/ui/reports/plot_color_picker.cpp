/*
 * Builds the panel for choosing one plot's colour, and turns clicks into signals without changing
 * the plot itself. The constructor does all the work: it creates the controls, rings the swatch
 * that equals the current colour and wires each button to its signal. "No Color" and the swatches
 * share colorChosen, with an empty optional standing for no colour, while "Fill Details" has a
 * signal of its own. The ring is drawn once from the constructor's argument, so a click does not
 * move it; a later colour shows only in a newly built picker.
 */
#include "ui/reports/plot_color_picker.h"

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/reports/report_colors.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

constexpr int kSwatch = 44;

// Draws the disc and, for the chosen colour, a ring that just touches it. With a side of 44 the
// disc spans 4 to 40; the ring's path runs from 2.5 to 41.5, and its pen of 3 covers 1 to 4 at the
// left edge, so nothing is clipped by the pixmap.
QIcon swatchIcon(QColor colour, bool ringed) {
  QPixmap pixmap(QSize(kSwatch, kSwatch) * 2);
  // The pixmap holds 88 × 88 device pixels. Setting the ratio before the painter opens lets the
  // drawing below use 44 × 44 logical coordinates.
  pixmap.setDevicePixelRatio(2);
  // A new pixmap's contents are undefined, so the area around the disc has to be cleared first.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  colour.setAlphaF(0.95);
  painter.setPen(Qt::NoPen);
  painter.setBrush(colour);
  painter.drawEllipse(QRectF(4, 4, kSwatch - 8, kSwatch - 8));
  if (ringed) {
    painter.setPen(QPen(Qt::black, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QRectF(2.5, 2.5, kSwatch - 5, kSwatch - 5));
  }
  return QIcon(pixmap);
}

}  // namespace

PlotColorPicker::PlotColorPicker(std::optional<quint32> current, bool hasDetails, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("plotColorPicker"));
  setMaximumWidth(300);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(18, 16, 18, 16);
  column->setSpacing(12);
  auto* title = new QLabel(QStringLiteral("Select Color"), this);
  title->setObjectName(QStringLiteral("dialogTitle"));
  title->setAlignment(Qt::AlignCenter);
  column->addWidget(title);
  auto* underline = new QFrame(this);
  underline->setObjectName(QStringLiteral("dialogUnderline"));
  underline->setFixedSize(60, 2);
  column->addWidget(underline, 0, Qt::AlignHCenter);

  _noColor = new QPushButton(Theme::icon(QStringLiteral("format_color_reset"), Theme::nearBlack(), 18),
                             QStringLiteral("No Color"), this);
  _noColor->setObjectName(QStringLiteral("noColorChip"));
  _noColor->setAccessibleName(_noColor->text());
  column->addWidget(_noColor, 0, Qt::AlignHCenter);
  connect(_noColor, &QPushButton::clicked, this, [this] { emit colorChosen(std::nullopt); });

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(14);
  grid->setVerticalSpacing(14);
  for (size_t i = 0; i < ReportColors::kPlotColors.size(); ++i) {
    const ReportColors::Named& named = ReportColors::kPlotColors[i];
    auto* swatch = new QToolButton(this);
    swatch->setObjectName(QStringLiteral("colorSwatch"));
    // An empty optional never equals a value, so a plot without a colour gets no ring. The
    // comparison covers all 32 bits, alpha included.
    const bool chosen = current == named.argb;
    swatch->setIcon(swatchIcon(QColor::fromRgba(named.argb), chosen));
    swatch->setIconSize(QSize(kSwatch, kSwatch));
    swatch->setAutoRaise(true);
    swatch->setCursor(Qt::PointingHandCursor);
    swatch->setAccessibleName(QString::fromLatin1(named.name) + (chosen ? QStringLiteral(" (chosen)") : QString()));
    swatch->setToolTip(QString::fromLatin1(named.name));
    EnterKeyPress::install(swatch);
    const quint32 argb = named.argb;
    connect(swatch, &QToolButton::clicked, this, [this, argb] { emit colorChosen(argb); });
    // Four swatches to a row: index 5 lands in row 1, column 1.
    grid->addWidget(swatch, int(i / 4), int(i % 4), Qt::AlignCenter);
    _swatches << swatch;
  }
  column->addLayout(grid);

  _fillDetails = new QPushButton(QStringLiteral("Fill Details"), this);
  _fillDetails->setObjectName(QStringLiteral("generateButton"));
  _fillDetails->setAccessibleName(_fillDetails->text());
  _fillDetails->setCursor(Qt::PointingHandCursor);
  _fillDetails->setMinimumHeight(42);
  if (hasDetails) {
    // Still pressable: it then says why nothing happens.
    _fillDetails->setProperty("dimmed", true);
    // The effect only fades the button, which stays enabled and still emits fillDetailsRequested,
    // so the receiver must handle a request while the details are present. setGraphicsEffect
    // passes ownership of the effect to the button.
    auto* fade = new QGraphicsOpacityEffect(_fillDetails);
    fade->setOpacity(0.5);
    _fillDetails->setGraphicsEffect(fade);
    _fillDetails->setAccessibleDescription(QStringLiteral("The details of this plot are already on the page"));
  }
  EnterKeyPress::install(_fillDetails);
  connect(_fillDetails, &QPushButton::clicked, this, &PlotColorPicker::fillDetailsRequested);
  column->addWidget(_fillDetails);
}

}  // namespace zemlora
