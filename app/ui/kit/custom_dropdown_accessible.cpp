/*
 * Presents a dropdown to assistive technology as a combo box. The registered factory wraps a
 * matching widget in this interface, which asks the widget for its value and open state at each
 * query and keeps no copy, so it needs no update when the dropdown changes.
 */
#include "ui/kit/custom_dropdown_accessible.h"

#include "ui/kit/custom_dropdown.h"

namespace zemlora {

namespace {

QAccessibleInterface* dropdownFactory(const QString& className, QObject* object) {
  // Qt offers the factory an object's class names, with namespace, from the most derived upwards;
  // a null answer lets the search go on.
  if (className != QLatin1String("zemlora::CustomDropdown")) return nullptr;
  auto* widget = qobject_cast<QWidget*>(object);
  return widget ? new CustomDropdownAccessible(widget) : nullptr;
}

const CustomDropdown* dropdownOf(const QWidget* widget) { return qobject_cast<const CustomDropdown*>(widget); }

}  // namespace

CustomDropdownAccessible::CustomDropdownAccessible(QWidget* dropdown)
    : QAccessibleWidget(dropdown, QAccessible::ComboBox) {}

void CustomDropdownAccessible::install() {
  // A local static is initialised once, so repeated calls install the factory a single time.
  static const bool installed = [] {
    QAccessible::installFactory(dropdownFactory);
    return true;
  }();
  Q_UNUSED(installed);
}

QString CustomDropdownAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Value) return dropdownOf(widget())->shownText();
  return QAccessibleWidget::text(t);
}

QAccessible::State CustomDropdownAccessible::state() const {
  QAccessible::State state = QAccessibleWidget::state();
  state.expandable = true;
  state.expanded = dropdownOf(widget())->isOpen();
  state.collapsed = !state.expanded;
  state.hasPopup = true;
  return state;
}

QStringList CustomDropdownAccessible::actionNames() const {
  return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
}

void CustomDropdownAccessible::doAction(const QString& actionName) {
  auto* dropdown = qobject_cast<CustomDropdown*>(widget());
  // Press calls open, as the menu action does, and not toggle.
  if (actionName == showMenuAction() || actionName == pressAction()) dropdown->open();
  else QAccessibleWidget::doAction(actionName);
}

}  // namespace zemlora
