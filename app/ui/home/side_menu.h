#pragma once

#include <functional>

#include <QWidget>

#include "ui/shell/shell.h"

class QLabel;
class QToolButton;

namespace zemlora {

// The home screen's account and information entries: the side bar on wide windows, the drawer on
// narrow ones. The two differ only in what happens around an action (the drawer closes first,
// except for Share) and in the screens' back arrow.
class SideMenu : public QWidget {
  Q_OBJECT
public:
  enum class Form { SideBar, Drawer };
  static constexpr int kWidth = 300;

  // `closeDrawer` closes the drawer this menu sits in (unused for the side bar).
  SideMenu(Shell shell, Form form, std::function<void()> closeDrawer = {}, QWidget* parent = nullptr);

  // The text that Share places on the clipboard for a website address.
  static QString shareText(const QString& website);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  void retranslate();
  void addEntry(int index, const QString& iconName, std::function<void()> action);
  void run(bool closesDrawer, const std::function<void()>& action);
  void openProfile();
  void openWebsite();
  void shareApp();

  Shell _shell;
  Form _form;
  std::function<void()> _closeDrawer;
  QLabel* _title;
  QLabel* _subtitle;
  QList<QToolButton*> _entries;
};

}  // namespace zemlora
