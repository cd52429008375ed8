/*
 * Lays out a header with a back button and the project's name above a scrolling list of cards, one
 * for each layer. The sheet changes no data and does not close itself; it passes presses and menu
 * choices on as signals carrying the layer.
 */
#include "ui/map/map_layer_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/kit/theme.h"

namespace zemlora {

MapLayerSheet::MapLayerSheet(const QList<SavedMapProject>& group, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("mapLayerSheet"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 8, 12, 12);
  column->setSpacing(8);
  auto* header = new QHBoxLayout;
  _back = new QToolButton(this);
  _back->setIcon(Theme::icon(QStringLiteral("arrow_back"), Theme::nearBlack(), 24));
  _back->setAutoRaise(true);
  _back->setAccessibleName(QStringLiteral("Back"));
  connect(_back, &QToolButton::clicked, this, &MapLayerSheet::closeRequested);
  header->addWidget(_back);
  // An empty group is allowed and gives a blank title and no cards.
  const QString title = group.isEmpty() ? QString() : group.first().projectName;
  auto* name = new QLabel(title, this);
  name->setObjectName(QStringLiteral("mapDialogTitle"));
  name->setAccessibleName(title);
  QFont font = name->font();
  font.setPixelSize(18);
  font.setWeight(QFont::Bold);
  name->setFont(font);
  header->addWidget(name, 1);
  column->addLayout(header);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget(scroll);
  auto* listLayout = new QVBoxLayout(list);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(8);
  for (const SavedMapProject& layer : group) {
    auto* item = new MapProjectCard(layer, std::nullopt, list);
    // Pressing the card is reported as the Open action, so the owner handles a press and the menu
    // in one place. The lambda copies the layer, as the loop's reference does not outlive the
    // constructor's argument.
    connect(item, &MapProjectCard::pressed, this,
            [this, layer] { emit actionChosen(layer, MapProjectCard::Action::Open); });
    connect(item, &MapProjectCard::actionChosen, this,
            [this, layer](MapProjectCard::Action action) { emit actionChosen(layer, action); });
    listLayout->addWidget(item);
    _items.append(item);
  }
  listLayout->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
  // Focus given to the sheet goes to the first layer, or to Back when there is none. The cast
  // gives both branches one pointer type.
  setFocusProxy(_items.isEmpty() ? static_cast<QWidget*>(_back) : _items.first()->openButton());
}

}  // namespace zemlora
