/*
 * Paints a field with the chosen item's label and opens the item list on a popup layer over the
 * window. `_value` holds an id, and the text shown is looked up in `_items` each time. open()
 * builds the layer, panel and rows anew, and the layer's dismissed signal returns the field to its
 * closed state. Picking an item or a menu entry closes the list before the callback runs; picking
 * does not itself change `_value`.
 */
#include "ui/kit/custom_dropdown.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include "core/location_units/location_sheet_rules.h"
#include "ui/kit/custom_dropdown_accessible.h"
#include "ui/kit/popup_layer.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/theme.h"

namespace zemlora {

namespace {
constexpr int kListMaxHeight = 250;
const QString kPinMark = QString::fromUtf8("\xF0\x9F\x93\x8C");  // 📌

// The pin mark belongs to the visible text only; the tile's accessible name is set from the plain
// label.
QString itemText(const CustomDropdown::Item& item) {
  return item.pinned ? kPinMark + QStringLiteral("  ") + item.label : item.label;
}
}  // namespace

CustomDropdown::CustomDropdown(const QString& fieldLabel, QWidget* parent) : QWidget(parent), _fieldLabel(fieldLabel) {
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
  setMinimumHeight(fieldLabel.isEmpty() ? 44 : 52);
  CustomDropdownAccessible::install();
  refreshField();
}

void CustomDropdown::setLabel(const QString& label) {
  _label = label;
  refreshField();
}

CustomDropdown::~CustomDropdown() {
  // The list lives on the window's layer; it goes with the field.
  if (_layer) {
    // Disconnected first, so that dismissing the layer cannot run the handler that refreshes and
    // focuses this field during its destruction.
    disconnect(_layer, nullptr, this, nullptr);
    _layer->dismiss();
  }
}

// An empty value, or an id not among the items, leaves the field blank. A list that is already
// open keeps its old rows until the next open().
void CustomDropdown::setItems(std::vector<Item> items, std::optional<QString> value) {
  _items = std::move(items);
  _value = std::move(value);
  refreshField();
}

QString CustomDropdown::shownText() const {
  if (!_value) return {};
  for (const Item& item : _items)
    if (item.id == *_value) return item.label;
  return {};
}

void CustomDropdown::refreshField() {
  // Named by its label; the chosen item is its value to assistive technology.
  setAccessibleName(label().isEmpty() ? shownText() : label());
  QAccessibleValueChangeEvent event(this, shownText());
  QAccessible::updateAccessibility(&event);
  update();
}

void CustomDropdown::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool focused = isOpen() || hasFocus();
  // With a label the frame starts 9 pixels down, so the label drawn from y = 0 sits across the top
  // border.
  const QRectF frame = QRectF(rect()).adjusted(1, _fieldLabel.isEmpty() ? 1 : 9, -1, -1);
  painter.setPen(QPen(focused ? Theme::brand() : Theme::color(Theme::Role::FieldBorder), focused ? 2 : 1));
  painter.setBrush(Qt::white);
  painter.drawRoundedRect(frame, 8, 8);
  if (!_fieldLabel.isEmpty()) {
    QFont small = font();
    small.setPointSizeF(font().pointSizeF() * 0.85);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const QRect label(10, 0, metrics.horizontalAdvance(_fieldLabel) + 8, metrics.height());
    // Blanks the stretch of border behind the label, so the line does not run through the text.
    painter.fillRect(label, Qt::white);
    painter.setPen(focused ? Theme::brand() : Theme::color(Theme::Role::OnSurfaceVariant));
    painter.drawText(label, Qt::AlignCenter, _fieldLabel);
  }
  // The chosen item, then the arrow, both painted: neither is a text of its own to a screen reader.
  const int top = _fieldLabel.isEmpty() ? 4 : 14;
  const QRect content = rect().adjusted(12, top, -8, -4);
  const int arrowWidth = 26;
  painter.setFont(font());
  painter.setPen(Theme::nearBlack());
  // Keeps 30 pixels free for the arrow and its gap. A field 200 wide has 180 of content and 150
  // for the text, which is elided beyond that.
  const QRect textRect = content.adjusted(0, 0, -arrowWidth - 4, 0);
  painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
                   fontMetrics().elidedText(shownText(), Qt::ElideRight, textRect.width()));
  // The arrow is drawn by its icon name, so the icon font must be set before the text is painted.
  painter.setFont(Theme::iconFont(22));
  painter.setPen(Theme::color(Theme::Role::OnSurfaceVariant));
  painter.drawText(QRect(content.right() - arrowWidth, content.top(), arrowWidth, content.height()), Qt::AlignCenter,
                   isOpen() ? QStringLiteral("arrow_drop_up") : QStringLiteral("arrow_drop_down"));
}

void CustomDropdown::mousePressEvent(QMouseEvent* event) {
  event->accept();
  toggle();
}

void CustomDropdown::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
      event->key() == Qt::Key_Down) {
    open();
    return;
  }
  QWidget::keyPressEvent(event);
}

void CustomDropdown::hideEvent(QHideEvent* event) {
  // The list is a child of the window's layer, not of this field, so hiding the field would not
  // hide it.
  close();
  QWidget::hideEvent(event);
}

void CustomDropdown::toggle() { isOpen() ? close() : open(); }

void CustomDropdown::open() {
  if (isOpen()) return;
  QWidget* window = this->window();
  _layer = new PopupLayer(window);
  // Handles a dismissal whether it began in the layer or in close(), and hands the focus back to
  // the field.
  connect(_layer, &PopupLayer::dismissed, this, [this] {
    // The layer deletes itself later; the list counts as closed now.
    _layer = nullptr;
    _panel = nullptr;
    _menu = nullptr;
    refreshField();
    setFocus();
  });
  auto* panel = new QFrame(_layer);
  _panel = panel;
  panel->setObjectName(QStringLiteral("dropdownPanel"));
  panel->setAttribute(Qt::WA_StyledBackground, true);
  auto* shadow = new QGraphicsDropShadowEffect(panel);
  shadow->setBlurRadius(20);
  shadow->setOffset(0, 4);
  shadow->setColor(Theme::shade(90));
  panel->setGraphicsEffect(shadow);
  auto* scroll = new QScrollArea(panel);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* list = new QWidget();
  list->setObjectName(QStringLiteral("dropdownList"));
  auto* column = new QVBoxLayout(list);
  column->setContentsMargins(0, 4, 0, 4);
  column->setSpacing(0);
  QPushButton* current = nullptr;
  _tiles.clear();
  for (const Item& item : _items) {
    auto* row = new QWidget(list);
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 4, 0);
    auto* tile = new QPushButton(itemText(item), row);
    tile->setAccessibleName(item.label);
    tile->setCursor(Qt::PointingHandCursor);
    // Both buttons of a row send their key presses through eventFilter(), which gives the arrow
    // keys and Enter their list meaning.
    tile->installEventFilter(this);
    _tiles << tile;
    auto* more = new QToolButton(row);
    more->setIcon(Theme::icon(QStringLiteral("more_vert"), Theme::color(Theme::Role::OnSurfaceVariant), 20));
    more->setFixedSize(32, 32);
    more->setAccessibleName(QStringLiteral("More for %1").arg(item.label));
    more->setCursor(Qt::PointingHandCursor);
    more->installEventFilter(this);
    rowLayout->addWidget(tile, 1);
    rowLayout->addWidget(more);
    column->addWidget(row);
    if (_value && item.id == *_value) current = tile;
    // A copy, because setItems() may replace `_items` while these connections still exist.
    const QString id = item.id;
    connect(tile, &QPushButton::clicked, this, [this, id] {
      // Taken before close() and called last, so no member of this field is read once the callback
      // has started.
      const Action changed = _onChanged;
      close();
      if (changed) changed(id);
    });
    connect(more, &QToolButton::clicked, this, [this, id, more] {
      // Passes the button's centre, (16, 16) in its 32-pixel square, in window coordinates.
      showItemMenu(id, more->mapTo(this->window(), QPoint(more->width() / 2, more->height() / 2)));
    });
  }
  scroll->setWidget(list);
  auto* panelLayout = new QVBoxLayout(panel);
  panelLayout->setContentsMargins(0, 0, 0, 0);
  panelLayout->addWidget(scroll);

  const QPoint below = mapTo(window, QPoint(0, height()));
  // Takes the height the rows ask for, plus 2, up to the limit; a longer list scrolls.
  const int height = std::min(kListMaxHeight, list->sizeHint().height() + 2);
  // Below the field as the rule has it; moved up only when the window ends first.
  const int top = below.y() + height > window->height() ? std::max(0, window->height() - height - 8) : below.y();
  panel->setGeometry(below.x(), top, width(), height);
  panel->show();
  // Starting on the chosen item lets the arrow keys step from there. With nothing chosen, the
  // layer itself takes the focus.
  if (current) current->setFocus();
  else _layer->setFocus();
  refreshField();
}

bool CustomDropdown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !_layer) return QWidget::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  auto* widget = qobject_cast<QWidget*>(watched);
  switch (key->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      stepItem(widget, key->key() == Qt::Key_Down ? 1 : -1);
      // Consumed here, so the button's own arrow-key handling does not move the focus a second
      // time.
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter picks the focused item (or opens the focused three-dot menu), as Space does.
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->click();
      return true;
    default:
      return QWidget::eventFilter(watched, event);
  }
}

void CustomDropdown::stepItem(QWidget* from, int by) {
  // From a three-dot button, its own row's item counts as the place to step from.
  qsizetype at = -1;
  // A tile and its three-dot button share one row widget, so comparing parents finds the row from
  // either of them.
  for (qsizetype i = 0; i < _tiles.size(); ++i)
    if (_tiles[i] && (_tiles[i] == from || _tiles[i]->parentWidget() == from->parentWidget())) at = i;
  if (at < 0 || _tiles.isEmpty()) return;
  const bool onTile = _tiles[at] == from;
  // From the three-dot button of row 2, Up goes to that row's own tile and Down to row 3; from the
  // tile itself, Up goes to row 1. The ends do not wrap.
  const qsizetype to = std::clamp<qsizetype>(!onTile && by < 0 ? at : at + by, 0, _tiles.size() - 1);
  QWidget* tile = _tiles[to];
  if (!tile) return;
  tile->setFocus(Qt::TabFocusReason);
  // Climbs to the enclosing scroll area, so that a tile reached by keyboard is scrolled into view.
  for (QWidget* w = tile->parentWidget(); w; w = w->parentWidget())
    if (auto* scroll = qobject_cast<QScrollArea*>(w)) {
      scroll->ensureWidgetVisible(tile, 0, 0);
      break;
    }
}

// Also called with no list open, as from hideEvent(); it then only refreshes the field.
void CustomDropdown::close() {
  if (_layer) _layer->dismiss();
  _layer = nullptr;
  refreshField();
}

void CustomDropdown::showItemMenu(const QString& id, QPoint pointer) {
  if (!_layer) return;
  // Removes the menu of another row, so one item menu at most is open.
  delete _menu;
  const Item* item = nullptr;
  for (const Item& candidate : _items)
    if (candidate.id == id) item = &candidate;
  // The row may come from an older list whose id setItems() has since removed.
  if (!item) return;
  // Edit is offered only if the item allows it and a callback is set.
  const QStringList entries = LocationSheetRules::menuEntries(item->canEdit && _onEdit, item->pinned);
  _menu = new PopupMenu(entries, LocationSheetRules::kItemMenuSize.width(), _layer);
  // Positioned from the nominal menu size, not the widget's actual one, and relative to the layer
  // that is its parent.
  _menu->move(LocationSheetRules::menuPosition(pointer, LocationSheetRules::kItemMenuSize, _layer->size()));
  _menu->show();
  _menu->raise();
  _menu->setFocus();
  // Moves the focus on to the menu's first focusable child, if the chain's next widget lies inside
  // the menu, so the keyboard works at once.
  if (QWidget* first = _menu->nextInFocusChain(); first && _menu->isAncestorOf(first)) first->setFocus();
  connect(_menu, &PopupMenu::chosen, this, [this, id](const QString& entry) { runMenuEntry(id, entry); });
}

void CustomDropdown::runMenuEntry(const QString& id, const QString& entry) {
  // Copies: the actions may rebuild the sheet, and this drop-down with it.
  const Action edit = _onEdit, pin = _onTogglePin, remove = _onDelete;
  close();
  // Entries are told apart by their text, so these strings must match those from menuEntries().
  // Pin and Unpin share one toggle callback, and an entry whose callback is not set just closes
  // the list.
  if (entry == QStringLiteral("Edit") && edit) edit(id);
  else if ((entry == QStringLiteral("Pin") || entry == QStringLiteral("Unpin")) && pin) pin(id);
  else if (entry == QStringLiteral("Delete") && remove) remove(id);
}

}  // namespace zemlora
