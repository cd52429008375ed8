#include "ui/kit/enter_key_press.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace zemlora {
namespace {

// Installed once for the whole program, so each case removes its filter with its window.
struct Window {
  QWidget window;
  QPushButton* button = new QPushButton("Generate");
  QCheckBox* toggle = new QCheckBox("On");
  QLineEdit* field = new QLineEdit;
  int pressed = 0;
  Window() {
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addWidget(toggle);
    QObject::connect(button, &QPushButton::clicked, [this] { ++pressed; });
    window.show();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

TEST(EnterKeyPress, EnterPressesTheFocusedButtonOnlyOncePerKeyAndNeverAnother) {
  EnterKeyPress::installForEveryButton(QCoreApplication::instance());
  Window w;
  w.button->setFocus();
  QTest::keyClick(w.button, Qt::Key_Return);
  QTest::keyClick(w.button, Qt::Key_Enter);
  EXPECT_EQ(w.pressed, 2);

  // Held down: the repeats press nothing more.
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(w.button, &repeat);
  EXPECT_EQ(w.pressed, 2);

  // A key meant for the field never presses the button beside it.
  w.field->setFocus();
  QTest::keyClick(w.field, Qt::Key_Return);
  EXPECT_EQ(w.pressed, 2);

  // A check box is a button too: Enter turns it, like Space.
  w.toggle->setFocus();
  QTest::keyClick(w.toggle, Qt::Key_Return);
  EXPECT_TRUE(w.toggle->isChecked());

  // Disabled: nothing happens.
  w.button->setFocus();
  w.button->setEnabled(false);
  QTest::keyClick(w.button, Qt::Key_Return);
  EXPECT_EQ(w.pressed, 2);
}

}  // namespace
}  // namespace zemlora
