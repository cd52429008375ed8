/*
 * Builds a rounded, slightly translucent bar with eight controls in one row and passes each click
 * on as a signal of its own. The constructor makes the scroll area and the row first, since
 * button() parents its buttons to the row, and then sets a starting state through showModes() and
 * fitWidth(). After that showModes() changes only the looks of the draw, edit and scale controls,
 * and fitWidth() only the row's spacing and alignment. No field stores the modes, so the owner has
 * to call showModes() again whenever one changes.
 */
#include "ui/map/map_toolbar.h"

#include <algorithm>

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include "core/map/map_screen_rules.h"
#include "ui/kit/theme.h"
#include "ui/map/sideways_wheel_scroll.h"
#include "ui/map/scale_ring_button.h"

namespace zemlora {

MapToolbar::MapToolbar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mapToolbar"));
  setAccessibleName(QStringLiteral("Measuring tools"));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(16);
  shadow->setOffset(0, 3);
  shadow->setColor(Theme::shade(40));
  setGraphicsEffect(shadow);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(12, 12, 12, 12);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // A style sheet without a selector reaches the child widgets too, so the panel drawn in
  // paintEvent() shows through the scroll area and the row.
  _scroll->setStyleSheet(QStringLiteral("background: transparent;"));
  SidewaysWheelScroll::install(_scroll);
  _row = new QWidget(_scroll);
  _rowLayout = new QHBoxLayout(_row);
  _rowLayout->setContentsMargins(0, 0, 0, 0);
  _undo = button(QStringLiteral("undo"), QStringLiteral("Undo"), &MapToolbar::undoPressed);
  _redo = button(QStringLiteral("redo"), QStringLiteral("Redo"), &MapToolbar::redoPressed);
  _draw = button(QStringLiteral("add_circle_outline"), QStringLiteral("Draw plot"), &MapToolbar::drawPressed);
  _partition = button(QStringLiteral("arrow_upward"), QStringLiteral("Open the selected plot in the partition editor"),
                      &MapToolbar::partitionPressed);
  // The 20px radius is half of the 40px button, which makes a circle. The white icon set next
  // replaces the dark one from button(), which is meant for the light panel.
  _partition->setStyleSheet(QStringLiteral("QToolButton { background: %1; border-radius: 20px; }").arg(Theme::css(Theme::brand())));
  _partition->setIcon(Theme::icon(QStringLiteral("arrow_upward"), Qt::white, 22));
  _edit = button(QStringLiteral("edit_location_alt"), QStringLiteral("Edit mode"), &MapToolbar::editPressed);
  _edit->setCheckable(true);
  _scale = new ScaleRingButton(_row);
  _scale->setAccessibleName(QStringLiteral("Scale"));
  _scale->setToolTip(QStringLiteral("Scale"));
  connect(_scale, &QToolButton::clicked, this, &MapToolbar::scalePressed);
  _units = button(QStringLiteral("tune"), QStringLiteral("Units"), &MapToolbar::unitsPressed);
  _clear = button(QStringLiteral("close"), QStringLiteral("Clear"), &MapToolbar::clearPressed);
  for (QToolButton* b : {_undo, _redo, _draw, _partition, _edit}) _rowLayout->addWidget(b);
  _rowLayout->addWidget(_scale);
  for (QToolButton* b : {_units, _clear}) _rowLayout->addWidget(b);
  _scroll->setWidget(_row);
  outer->addWidget(_scroll);
  // The 40px buttons plus the outer layout's 12px margins above and below: 40 + 24 = 64.
  setFixedHeight(40 + 24);
  showModes(false, false, 0);
  fitWidth(1280);
}

// Needs _row to exist already. The click is connected straight to the given signal, which takes no
// argument, so the checked flag of clicked() is dropped.
QToolButton* MapToolbar::button(const QString& icon, const QString& name, void (MapToolbar::*signal)()) {
  auto* b = new QToolButton(_row);
  b->setFixedSize(40, 40);
  b->setAutoRaise(true);
  b->setIcon(Theme::icon(icon, Theme::nearBlack(), 24));
  b->setIconSize(QSize(24, 24));
  b->setAccessibleName(name);
  b->setToolTip(name);
  b->setFocusPolicy(Qt::StrongFocus);
  connect(b, &QToolButton::clicked, this, signal);
  return b;
}

// The edit button is checkable and flips itself on a click; setChecked() brings it to the mode
// given here and emits no clicked(), so no loop can start. The draw button is not checkable, so
// its state is told through the accessible description.
void MapToolbar::showModes(bool drawing, bool editing, double scaleRing) {
  _draw->setIcon(Theme::icon(QStringLiteral("add_circle_outline"),
                             drawing ? Theme::brand() : Theme::color(Theme::Role::SecondaryText), 26));
  _draw->setAccessibleDescription(drawing ? QStringLiteral("On") : QStringLiteral("Off"));
  _edit->setChecked(editing);
  _edit->setIcon(Theme::icon(QStringLiteral("edit_location_alt"), editing ? Qt::white : Theme::nearBlack(), 24));
  _edit->setStyleSheet(editing ? QStringLiteral("QToolButton { background: %1; border-radius: 20px; }").arg(Theme::css(Theme::brand()))
                               : QString());
  _scale->setProgress(scaleRing);
}

void MapToolbar::fitWidth(int windowWidth) {
  // _windowWidth starts at 0, so the constructor's first call gets past this check.
  if (windowWidth == _windowWidth) return;
  _windowWidth = windowWidth;
  const int gap = MapScreenRules::responsiveGap(windowWidth);
  _rowLayout->setSpacing(gap);
  // Spread: stretches share the room between the controls; packed: one stretch at the end.
  while (_rowLayout->count() > 8) delete _rowLayout->takeAt(_rowLayout->count() - 1);
  // The first eight layout items are the controls, so what the loop above takes out is the stretch
  // of an earlier call; otherwise each packed width would add one more. takeAt() hands over
  // ownership, hence the delete.
  if (!MapScreenRules::spreadToolbar(windowWidth)) _rowLayout->addStretch(1);
  _rowLayout->setAlignment(MapScreenRules::spreadToolbar(windowWidth) ? Qt::AlignHCenter : Qt::AlignLeft);
}

void MapToolbar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill(Qt::white);
  fill.setAlphaF(0.92);
  QColor border = Theme::brand();
  border.setAlphaF(0.35);
  painter.setPen(QPen(border, 1));
  painter.setBrush(fill);
  // Half a pixel in on each side keeps the 1px border wholly inside the widget instead of cut at
  // its edge.
  painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 15, 15);
}

}  // namespace zemlora
