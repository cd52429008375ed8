/*
 * Builds a project card as one large button holding a badge and text labels, with a menu button
 * beside it. Clicks leave through pressed and menu choices through actionChosen, so the card
 * itself changes no project. Its texts, badge and menu entries are made from the stored layer
 * during construction. Later, setOpening() switches the card between its normal and busy look, and
 * the event filter refits the name to the width it gets.
 */
#include "ui/map/map_project_card.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/map/saved_map_project_list.h"
#include "ui/kit/enter_key_press.h"
#include "ui/kit/project_menu_button.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {

// Draws the icon centred on a 44-pixel tile: 2 + (44 - 28) / 2 gives x = 10, and likewise y = 12.
// The tile stops at x = 46 and starts at y = 4, so the pin circle, painted last, overlaps its top
// right corner and still ends inside the 52-pixel pixmap.
QPixmap badgePixmap(const QString& iconName, bool pinned) {
  QPixmap pixmap(52, 52);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Theme::color(Theme::Role::BrandTint));
  painter.drawRoundedRect(QRectF(2, 4, 44, 44), 10, 10);
  painter.drawPixmap(10, 12, Theme::icon(iconName, Theme::brand(), 28).pixmap(28, 28));
  if (pinned) {
    painter.setBrush(Theme::brand());
    painter.drawEllipse(QRectF(32, 0, 20, 20));
    painter.drawPixmap(35, 3, Theme::icon(QStringLiteral("push_pin"), Qt::white, 14).pixmap(14, 14));
  }
  return pixmap;
}

}  // namespace

// A layerCount makes this a card with the "map" icon and a count row; without one it gets the
// "description" icon and no such row.
MapProjectCard::MapProjectCard(SavedMapProject layer, std::optional<int> layerCount, QWidget* parent)
    : QFrame(parent), _layer(std::move(layer)) {
  setObjectName(QStringLiteral("projectCard"));
  setAttribute(Qt::WA_StyledBackground, true);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 6, 6, 6);
  const QString edited = QStringLiteral("Last edited: ") + SavedMapProjectList::timeText(_layer.updatedAt);
  const QString count = layerCount ? QString::number(*layerCount) + QStringLiteral(" layers") : QString();

  _open = new QPushButton(this);
  _open->setObjectName(QStringLiteral("projectOpen"));
  _open->setFlat(true);
  _open->setCursor(Qt::PointingHandCursor);
  _open->setAccessibleName(_layer.projectName);
  // Joins what the labels and badge show into one text, such as "3 layers, Last edited: ...,
  // pinned". It is kept so that setOpening() can restore it.
  _description = (count.isEmpty() ? QString() : count + QStringLiteral(", ")) + edited +
                 (_layer.pinned ? QStringLiteral(", pinned") : QString());
  _open->setAccessibleDescription(_description);
  EnterKeyPress::install(_open);
  auto* body = new QHBoxLayout(_open);
  body->setContentsMargins(8, 8, 8, 8);
  body->setSpacing(14);
  _badge = new QLabel(_open);
  _badge->setFixedSize(52, 52);
  _icon = badgePixmap(layerCount ? QStringLiteral("map") : QStringLiteral("description"), _layer.pinned);
  _badge->setPixmap(_icon);
  body->addWidget(_badge);
  auto* texts = new QVBoxLayout;
  texts->setSpacing(2);
  _name = new QLabel(_layer.projectName, _open);
  _name->setObjectName(QStringLiteral("projectName"));
  _name->setMinimumWidth(40);
  // Ignoring the size hint lets a long name shrink with the card, and keeps the shortened text
  // from influencing the width it was fitted to.
  _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  _name->setToolTip(_layer.projectName);
  _name->installEventFilter(this);
  texts->addWidget(_name);
  QList<QLabel*> passive{_badge, _name};
  if (layerCount) {
    auto* layers = new QLabel(count, _open);
    layers->setObjectName(QStringLiteral("projectEdited"));
    texts->addWidget(layers);
    passive << layers;
  }
  auto* when = new QLabel(edited, _open);
  when->setObjectName(QStringLiteral("projectEdited"));
  texts->addWidget(when);
  passive << when;
  body->addLayout(texts, 1);
  // The labels lie over the button, so without this they could take the mouse events meant for it.
  for (QLabel* label : passive) label->setAttribute(Qt::WA_TransparentForMouseEvents);
  // QPushButton sizes itself from its own text and icon, not from a layout inside it, so the
  // height is set by hand: the 52-pixel badge plus two 8-pixel margins needs 68.
  _open->setMinimumHeight(72);
  row->addWidget(_open, 1);
  connect(_open, &QPushButton::clicked, this, &MapProjectCard::pressed);

  _menu = new QMenu(this);
  _menu->setAccessibleName(QStringLiteral("Project actions"));
  const auto add = [this](const QString& icon, const QString& text, Action action) {
    QAction* item = _menu->addAction(Theme::icon(icon, Theme::nearBlack(), 20), text);
    connect(item, &QAction::triggered, this, [this, action] { emit actionChosen(action); });
  };
  add(QStringLiteral("open_in_new"), QStringLiteral("Open"), Action::Open);
  add(QStringLiteral("edit"), QStringLiteral("Rename"), Action::Rename);
  add(_layer.pinned ? QStringLiteral("push_pin") : QStringLiteral("keep"),
      _layer.pinned ? QStringLiteral("Unpin") : QStringLiteral("Pin"), Action::TogglePin);
  _menu->addSeparator();
  QAction* remove = _menu->addAction(Theme::icon(QStringLiteral("delete"), Theme::color(Theme::Role::Danger), 20),
                                     QStringLiteral("Delete"));
  connect(remove, &QAction::triggered, this, [this] { emit actionChosen(Action::Delete); });

  _menuButton = new ProjectMenuButton(_menu, _layer.projectName, this);
  // A context menu request on the large button opens the same menu as the menu button.
  _open->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(_open, &QWidget::customContextMenuRequested, this, [this] { _menuButton->showMenu(); });
  row->addWidget(_menuButton, 0, Qt::AlignVCenter);
}

// Disabling the card also disables its menu button, so nothing on it can be chosen while any layer
// opens. Only the card with thisOne set shows the hourglass; passing false for both restores the
// normal look.
void MapProjectCard::setOpening(bool anyOpening, bool thisOne) {
  setEnabled(!anyOpening);
  if (anyOpening) {
    auto* fade = new QGraphicsOpacityEffect(this);
    fade->setOpacity(0.6);
    // The widget owns its effect and deletes the old one when another, or null, is set, so
    // repeated calls don't pile up.
    setGraphicsEffect(fade);
  } else {
    setGraphicsEffect(nullptr);
  }
  _badge->setPixmap(thisOne ? Theme::icon(QStringLiteral("hourglass_top"), Theme::brand(), 28).pixmap(28, 28) : _icon);
  _open->setAccessibleDescription(thisOne ? QStringLiteral("Opening") : _description);
}

bool MapProjectCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _name || event->type() != QEvent::Resize) return QFrame::eventFilter(watched, event);
  // Shortens from the full stored name, not the label's text, so widening the card brings the cut
  // letters back.
  const QString shown =
      _name->fontMetrics().elidedText(_layer.projectName, Qt::ElideRight, std::max(_name->width(), 40));
  if (_name->text() != shown) _name->setText(shown);
  return false;
}

}  // namespace zemlora
