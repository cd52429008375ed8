#pragma once

#include <QAccessibleWidget>

namespace zemlora {

// How assistive technology sees a CustomDropdown: a combo box named by its label ("State",
// "Unit Size"…) whose value is the chosen item, with an action that opens the list.
class CustomDropdownAccessible : public QAccessibleWidget {
public:
  explicit CustomDropdownAccessible(QWidget* dropdown);

  // Registers the interface with Qt's accessibility; safe to call repeatedly.
  static void install();

  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override { return 0; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
};

}  // namespace zemlora
