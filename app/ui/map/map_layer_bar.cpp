/*
 * Shows the layer names as a row of chips in a scrolling strip and reports the index of a clicked
 * chip. It does not change the current layer itself: the owner answers layerChosen by calling
 * setLayers, which rebuilds the chips when something differs.
 */
#include "ui/map/map_layer_bar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>

#include "ui/kit/enter_key_press.h"
#include "ui/kit/theme.h"
#include "ui/map/sideways_wheel_scroll.h"

namespace zemlora {

MapLayerBar::MapLayerBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mapLayerBar"));
  setAttribute(Qt::WA_StyledBackground, true);
  setAccessibleName(QStringLiteral("Layers"));
  setFixedHeight(32);
  setStyleSheet(QStringLiteral("#mapLayerBar { background: white; border-bottom: 1px solid %1; }")
                    .arg(Theme::css(Theme::color(Theme::Role::Divider))));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  _scroll = new QScrollArea(this);
  _scroll->setFrameShape(QFrame::NoFrame);
  // The row grows to the strip's width, so the trailing stretch can push a few chips to the left.
  _scroll->setWidgetResizable(true);
  _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  SidewaysWheelScroll::install(_scroll);
  _row = new QWidget(_scroll);
  _row->setObjectName(QStringLiteral("mapLayerRow"));
  _rowLayout = new QHBoxLayout(_row);
  _rowLayout->setContentsMargins(8, 3, 8, 3);
  _rowLayout->setSpacing(6);
  _rowLayout->addStretch(1);
  _scroll->setWidget(_row);
  outer->addWidget(_scroll);
}

void MapLayerBar::setLayers(const QStringList& names, int current) {
  // The owner calls this on every refresh; returning early for equal input keeps the chips and
  // their focus in place.
  if (names == _names && current == _current) return;
  // Asked before the chips are deleted, as a deleted chip can no longer be found as the focus
  // widget.
  const bool hadFocus = isAncestorOf(focusWidget());
  _names = names;
  _current = current;
  qDeleteAll(_chips);
  _chips.clear();
  for (int i = 0; i < names.size(); ++i) {
    auto* chip = new QPushButton(names[i], _row);
    chip->setObjectName(QStringLiteral("layerChip"));
    chip->setCheckable(true);
    chip->setChecked(i == current);
    chip->setAccessibleName(QStringLiteral("Layer ") + names[i]);
    chip->setCursor(Qt::PointingHandCursor);
    const bool on = i == current;
    chip->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 12px; padding: 2px 12px; font-size: 12px;"
                       " font-weight: 600; background: %2; color: %3; } QPushButton:focus { border: 2px solid %4; }")
            .arg(on ? Theme::css(Theme::brand()) : Theme::css(Theme::color(Theme::Role::FieldBorder)),
                 on ? Theme::css(Theme::brand()) : Theme::css(Theme::color(Theme::Role::SectionBackground)),
                 on ? QStringLiteral("white") : Theme::css(Theme::nearBlack()),
                 Theme::css(Theme::color(Theme::Role::BrandDeep))));
    EnterKeyPress::install(chip);
    // The captured index stays right because a change of names builds new chips.
    connect(chip, &QPushButton::clicked, this, [this, i] { emit layerChosen(i); });
    // Inserting at i keeps the stretch last: with three names the chips take places 0 to 2 and the
    // stretch place 3.
    _rowLayout->insertWidget(i, chip);
    _chips.append(chip);
  }
  // A current index of -1, or one beyond the names, gives the focus to no chip.
  if (hadFocus && current >= 0 && current < _chips.size()) _chips[current]->setFocus(Qt::OtherFocusReason);
}

}  // namespace zemlora
