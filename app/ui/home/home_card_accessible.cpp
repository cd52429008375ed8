/*
 * Presents home cards to assistive technology as buttons, and toggle cards as checkable ones. A
 * factory registered with Qt creates the interface for a card; actions requested through it end in
 * the card's clicked signal, the same one for press and toggle.
 */
#include "ui/home/home_card_accessible.h"

#include "ui/home/tool_card.h"
#include "ui/home/wide_card.h"

namespace zemlora {

namespace {

// Class names must match the namespace-qualified names in Qt's meta-objects. Returning null lets
// Qt try other factories or a base class.
QAccessibleInterface* cardFactory(const QString& className, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (!widget) return nullptr;
  if (className == QLatin1String("zemlora::ToolCard") || className == QLatin1String("zemlora::WideCard"))
    return new HomeCardAccessible(widget);
  return nullptr;
}

}  // namespace

HomeCardAccessible::HomeCardAccessible(QWidget* card) : QAccessibleWidget(card, QAccessible::Button) {}

// The static initialiser runs once, so repeated calls do not register the factory again. Call it
// before the cards are first queried, because Qt caches the interface of an object.
void HomeCardAccessible::install() {
  static const bool installed = [] {
    QAccessible::installFactory(cardFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

bool HomeCardAccessible::isToggle() const {
  const auto* card = qobject_cast<const ToolCard*>(widget());
  return card && card->kind() == ToolCard::Kind::Toggle;
}

QAccessible::State HomeCardAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  // The checked state is read from the card on every query, so no copy has to be kept in step.
  if (isToggle()) {
    state.checkable = true;
    state.checked = qobject_cast<const ToolCard*>(widget())->isActive();
  }
  return state;
}

QStringList HomeCardAccessible::actionNames() const {
  QStringList names{pressAction()};
  if (isToggle()) names << toggleAction();
  return names + QAccessibleWidget::actionNames();
}

// A toggle request on a card that is not a toggle falls through to the base class.
void HomeCardAccessible::doAction(const QString& actionName) {
  if (actionName == pressAction() || (actionName == toggleAction() && isToggle())) press();
  else QAccessibleWidget::doAction(actionName);
}

QStringList HomeCardAccessible::keyBindingsForAction(const QString& actionName) const {
  if (actionName == pressAction()) return {QStringLiteral("Space"), QStringLiteral("Return")};
  return QAccessibleWidget::keyBindingsForAction(actionName);
}

// Emits the signal directly, without simulating mouse or key events; a widget of neither type is
// ignored.
void HomeCardAccessible::press() {
  if (auto* card = qobject_cast<ToolCard*>(widget())) emit card->clicked();
  else if (auto* wide = qobject_cast<WideCard*>(widget())) emit wide->clicked();
}

}  // namespace zemlora
