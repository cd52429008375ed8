#pragma once

#include <QAccessibleWidget>

namespace zemlora {

// How assistive technology sees a home card (tool, resource, toggle or wide card): a push button
// with a "press" action, named by its label; the calculator toggle card also says whether it is on.
class HomeCardAccessible : public QAccessibleWidget {
public:
  explicit HomeCardAccessible(QWidget* card);

  // Registers the interface for the home cards with Qt's accessibility; safe to call repeatedly.
  static void install();

  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& actionName) override;
  QStringList keyBindingsForAction(const QString& actionName) const override;

private:
  bool isToggle() const;
  void press();
};

}  // namespace zemlora
