/*
 * Drives a Navigator through push, pop, replace and conditional removal, then checks which screens
 * remain from bottom to top. Each screen is a label whose object name is its identity, so a whole
 * stack compares as one list of strings. Removed screens are destroyed through deferred deletion,
 * so a test that wants to see one gone must flush those events after the pop.
 */
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ui/shell/navigator.h"

using zemlora::Navigator;

namespace {

QLabel* screen(const QString& name) {
  auto* label = new QLabel(name);
  label->setObjectName(name);
  return label;
}

// Screens go with deleteLater; let that happen.
void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

QStringList names(const Navigator& navigator) {
  QStringList result;
  for (int i = 0; i < navigator.count(); ++i) result << navigator.widget(i)->objectName();
  return result;
}

}  // namespace

TEST(Navigator, PushPopAndTheLastScreenStays) {
  Navigator navigator;
  QSignalSpy topChanged(&navigator, &Navigator::topChanged);
  navigator.push(screen("splash"));
  navigator.push(screen("calculator"));
  EXPECT_EQ(navigator.currentWidget()->objectName(), "calculator");
  // QPointer turns null when its widget is destroyed; a raw pointer could not show that.
  QPointer<QWidget> popped = navigator.top();
  navigator.pop();
  flushDeletes();
  EXPECT_TRUE(popped.isNull());
  EXPECT_EQ(names(navigator), QStringList{"splash"});
  EXPECT_FALSE(navigator.canPop());
  navigator.pop();
  EXPECT_EQ(names(navigator), QStringList{"splash"});
  // Two pushes and one pop make 3; the refused pop emits nothing.
  EXPECT_EQ(topChanged.count(), 3);
}

TEST(Navigator, ReplaceTakesThePlaceOfTheTopScreen) {
  Navigator navigator;
  navigator.push(screen("splash"));
  navigator.replace(screen("home"));
  EXPECT_EQ(names(navigator), QStringList{"home"});
  navigator.push(screen("dialog-like"));
  navigator.replace(screen("home2"));
  EXPECT_EQ(names(navigator), (QStringList{"home", "home2"}));
  EXPECT_EQ(navigator.currentWidget()->objectName(), "home2");
}

TEST(Navigator, PushAndRemoveUntil) {
  Navigator navigator;
  for (const char* name : {"home", "profile", "edit"}) navigator.push(screen(name));
  // Removal stops at the first match: "edit" and "profile" go, "home" stays.
  navigator.pushAndRemoveUntil(screen("result"), [](QWidget* w) { return w->objectName() == "home"; });
  EXPECT_EQ(names(navigator), (QStringList{"home", "result"}));
  // Without a predicate nothing stops the removal.
  navigator.pushAndRemoveUntil(screen("fresh-home"), nullptr);
  EXPECT_EQ(names(navigator), QStringList{"fresh-home"});
}
